/*
 * Takes the game controller through loading, replacing and unloading levels made from small
 * temporary content. JournalingLevel, the root component of both scenes, writes into the same list
 * as the fixture's signal listeners, and a test may add its own callback, so comparing one list
 * checks the whole order. Loading takes several frames: a test starts it, runs until the journal
 * or a flag shows the end, and then inspects the level and its data.
 */
#include <string>

#include "GameFlowFixture.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelScene.h"

namespace FlowTests {

/// A scene level root that journals its `OnLoaded` and when adoption and `OnLoaded` happened.
class JournalingLevel : public Levels::LevelScenes::LevelScene<JournalingLevel> {
public:
    // Static because the level is created from the scene file, which leaves the test no chance to
    // hand a pointer to the instance.
    static inline std::vector<std::string>* journal = nullptr;

    void OnLoad() override { adoptedAt = engine::Time::time(); }
    void OnLoaded() override {
        loadedAt = engine::Time::time();
        if (journal) journal->push_back("OnLoaded " + name());
    }

    // A negative time means that the call has not happened yet.
    double adoptedAt = -1;
    double loadedAt = -1;
};

}  // namespace FlowTests

// The scene files name the component by this string, so the type has to be registered under it for
// them to load.
ENGINE_REGISTER_TYPE(FlowTests::JournalingLevel) { type.Base<engine::Behaviour>(); }

namespace FlowTests {
namespace {

/// Two scene levels A and B, each a journaling root with ground, in a progression of one step (A, B).
class GameLoadLevelTest : public GameFlowTest {
protected:
    GameLoadLevelTest() {
        JournalingLevel::journal = &journal;
        for (const std::string letter : {"A", "B"}) {
            // Each letter gives three different names, such as the asset LevelA, the scene
            // FlowLevelA and the id idA, so a mix-up between them would show.
            content.WriteLevelData("Level" + letter, "FlowLevel" + letter, "id" + letter);
            content.WriteScene("FlowLevel" + letter, R"([{"name": "Root", "components": [{"type": "FlowTests::JournalingLevel"}]},
                                                        {"name": "Ground", "transform": {"position": [1, 2, 3]}}])");
        }
        // The order sets the numbers: 0 is A and 1 is B, and the step then repeats. Level 7 is 3 ×
        // 2 + 1 and therefore B.
        content.WriteProgression({"LevelA", "LevelB"});
    }
    // The base fixture's journal is destroyed after this body has run, so the static pointer is
    // cleared first. A level that is still alive then finds null and writes nothing.
    ~GameLoadLevelTest() override { JournalingLevel::journal = nullptr; }

    static JournalingLevel* Running() { return JournalingLevel::Instance(); }
    // Stays true after the first load until the journal is cleared, so it cannot by itself tell
    // that a second load has ended.
    bool Loaded() const { return Journaled("OnLevelLoadEnd"); }
};

TEST_F(GameLoadLevelTest, CreationLoadsBothSavesAndWritesNothing) {
    // Has to be written before the game is created, because the progress is already read by the
    // time CreateGame returns.
    data.Write("DefaultPlayerProgress.save", R"({"level":7})");
    Games::Game* game = CreateGame(false);
    EXPECT_EQ(Games::Game::Instance(), game);
    EXPECT_EQ(game->PlayerProgress().Level(), 7);
    EXPECT_TRUE(game->PlayerSetting().SoundEnabled());
    EXPECT_EQ(game->Scene(), mainScene);
    EXPECT_EQ(game->LevelData(), nullptr);
    EXPECT_EQ(data.Read("DefaultPlayerSetting.save"), "");
}

TEST_F(GameLoadLevelTest, TheFirstFrameLoadsThePlayersLevel) {
    data.Write("DefaultPlayerProgress.save", R"({"level":7})");  // 7 = block 3, second level: B
    Games::Game* game = CreateGame();
    RunUntil([this] { return Loaded(); });

    JournalingLevel* level = Running();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Root - FlowLevelB");
    EXPECT_EQ(level->sceneObject().scene(), mainScene);
    EXPECT_EQ(engine::SceneObject::Find("Root - FlowLevelB/Ground"), &level->transform().GetChild(0)->sceneObject());
    EXPECT_EQ(journal, (std::vector<std::string>{"OnLoaded Root - FlowLevelB", "OnLevelLoadEnd"}));
    EXPECT_GE(level->loadedAt - level->adoptedAt, 0.1 - 1e-6) << "OnLoaded runs 0.1 s after adoption";
    // The delay can end only on a frame, so up to two frames of 1/60 s are allowed on top; the
    // lower bound gives way only for rounding.
    EXPECT_LT(level->loadedAt - level->adoptedAt, 0.1 + 2.0 / 60.0);

    const auto* designer = engine::Resources::Load<Levels::LevelDataDefault>("levels/LevelB");
    const auto* copy = dynamic_cast<const Levels::LevelDataDefault*>(game->LevelData());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, designer) << "the game loads a copy";
    EXPECT_EQ(copy->AnalyticsId(), "idB");
    EXPECT_EQ(copy->Level(), level);
    EXPECT_EQ(designer->Level(), nullptr) << "the designer's asset never learns of the level";
    EXPECT_EQ(Levels::LevelData::LastLoadedLevelData(), copy);
}

TEST_F(GameLoadLevelTest, TheFirstLoadHasOnlyTheLoadAndTheEndStep) {
    Games::Game* game = CreateGame(false);
    bool done = false;
    const auto queue = game->LoadLevel(0, true, [&done] { done = true; });
    ASSERT_NE(queue, nullptr);
    // With no level loaded there is nothing to unload; a load that replaces a level has three
    // tasks.
    EXPECT_EQ(queue->tasks().size(), 2u);
    EXPECT_EQ(queue->currentTask(), 0) << "the load starts inside the call";
    RunUntil([&done] { return done; });
    EXPECT_EQ(Running()->name(), "Root - FlowLevelA");
}

TEST_F(GameLoadLevelTest, ALoadWithALevelLoadedUnloadsItFirst) {
    Games::Game* game = CreateGame(false);
    game->LoadLevel(0, true, {});
    RunUntil([this] { return Loaded(); });
    // Both loads in this test give level A, so names could not tell old from new. These references
    // turn false once their object is destroyed.
    const engine::Ref<JournalingLevel> first(Running());
    const engine::Ref<Levels::LevelData> firstData(game->LevelData());
    bool firstAliveAtUnloadStart = false;
    engine::Signals::Get<Games::Game::OnLevelUnloadStart>().AddListener(
        [&] { firstAliveAtUnloadStart = static_cast<bool>(first); });
    journal.clear();

    const auto queue = game->LoadLevel(std::nullopt, true, [this] { journal.push_back("callback"); });
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->tasks().size(), 3u);
    EXPECT_FALSE(firstData) << "the old copy is released";
    EXPECT_NE(game->LevelData(), nullptr) << "a fresh copy is loading";
    // Waits for the callback and not for OnLevelLoadEnd, since the callback comes last and the
    // journal would otherwise lack its final entry.
    RunUntil([this] { return Journaled("callback"); });

    EXPECT_TRUE(firstAliveAtUnloadStart);
    EXPECT_FALSE(first) << "the old level is destroyed";
    EXPECT_EQ(journal, (std::vector<std::string>{"OnLevelUnloadStart", "OnLoaded Root - FlowLevelA", "OnLevelLoadEnd", "callback"}));
    EXPECT_EQ(Running()->LevelData(), game->LevelData());
}

TEST_F(GameLoadLevelTest, UnloadingDestroysTheLevelAtTheEndOfTheFrame) {
    Games::Game* game = CreateGame(false);
    game->LoadLevel(1, true, {});
    RunUntil([this] { return Loaded(); });
    EXPECT_EQ(Running()->name(), "Root - FlowLevelB");

    bool done = false;
    // The data is dropped and the callback made within the call, but the level object lives until
    // the frame ends. Code in the callback can therefore still find the old instance.
    game->UnloadLevel([&done] { done = true; });
    EXPECT_TRUE(done) << "the callback runs within the call";
    EXPECT_EQ(game->LevelData(), nullptr);
    EXPECT_NE(Running(), nullptr) << "destroyed at the end of the frame";
    simulation.RunFrames(1);
    EXPECT_EQ(Running(), nullptr);

    done = false;
    journal.clear();
    game->UnloadLevel([&done] { done = true; });
    EXPECT_TRUE(done) << "nothing to unload";
    // The signal goes out even with no level loaded, so a listener cannot take it as proof that
    // one exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnLevelUnloadStart"}));
}

TEST_F(GameLoadLevelTest, NothingToLoadIsAnError) {
    Games::Game* game = CreateGame(false);
    // The cast selects the overload that takes level data instead of a level number.
    EXPECT_EQ(game->LoadLevel(static_cast<Levels::LevelData*>(nullptr), true, {}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Game.LoadLevel: the level data is empty"), 1u);

    // Without a number the level is chosen through the progression, so removing that leaves
    // nothing to choose from. The call returns null and the level data stays empty.
    game->SetLevelProgression(nullptr);
    EXPECT_EQ(game->LoadLevel(std::nullopt, true, {}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Game.LoadLevel: the game has no levelProgression"), 1u);
    EXPECT_EQ(game->LevelData(), nullptr);
}

}  // namespace
}  // namespace FlowTests
