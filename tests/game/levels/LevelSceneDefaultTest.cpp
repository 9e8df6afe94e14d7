/*
 * Runs whole levels through the game, from loading to winning or losing, and pins what each state
 * shows, saves and sends. The flow is Load, Intro, Play, then Outro or Lose, then Unload and the
 * next level; a tap on the start screen leads from Intro to Play. The flow tests set up content
 * and menus first and create the game last, since it starts loading by itself. They then step
 * simulated frames and look at the current state, the menus, the save file and the analytics ids.
 * A smaller fixture at the end tests parking paths on a level built by hand.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "LevelFixture.h"
#include "brisk/tasks/TaskQueue.h"
#include "brisk/time/BriskTime.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "levels/Level.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelSceneDefault.h"
#include "menus/Background.h"
#include "menus/LifeBar.h"
#include "menus/TapToStart.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"
#include "gameplay-utils/ZombiMovement.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace FlowTests {

/// A scene level whose load first stalls for `stall` seconds of game time, as a level that takes
/// long to read would.
class StallingLevelData final : public Levels::LevelDataDefault {
public:
    // Seconds to wait before the real load, read from the asset through the registration at the
    // end.
    float stall = 0.0f;

    // Queues a wait followed by the normal load, handing the callback on so that the caller hears
    // of the end just as it would without the stall.
    void Load(Callback callback) override {
        const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
        queue->AddWait(stall);
        // The Ref turns null if the data is destroyed during the wait, in which case nothing is
        // loaded. The qualified call runs the base class's load; an unqualified one would come
        // back to this override and stall again.
        queue->AddTask([self = engine::Ref<StallingLevelData>(this), callback = std::move(callback)] {
            if (StallingLevelData* data = self.Get()) data->LevelDataDefault::Load(callback);
        });
        queue->Start();
    }
};

namespace {

using Levels::LevelSceneDefault;
using TarvoTools::Menus::Menu;

// The save as the tests read and write it; {"level":1} means that one level has been won.
constexpr const char* progressFile = "DefaultPlayerProgress.save";

/// Two bare levels A and B (a `LevelSceneDefault` root with no track, convoy or cameras, so each
/// state runs its own steps only), the game clock, and a menu manager with the loading background
/// the start screen, the life bar, and plain win, lose and tutorial screens; touch input the game
/// switches on.
class LevelFlowTest : public GameFlowTest {
protected:
    // Prepares everything a game needs but does not create the game, so a test can still replace
    // the progression or write a save before the start. Level 0 is PlainA in scene FlowPlainA,
    // level 1 is PlainB in FlowPlainB; the differing names let a test tell which level runs.
    LevelFlowTest() {
        for (const std::string letter : {"A", "B"}) {
            content.WriteLevelData("Plain" + letter, "FlowPlain" + letter, letter);
            content.WriteScene("FlowPlain" + letter, R"([{"name": "Root", "components": [{"type": "Levels::LevelSceneDefault"}]}])");
        }
        content.WriteProgression({"PlainA", "PlainB"});

        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
        // The tests tap at (540, 960), the centre of this screen.
        engine::Screen::SetSize(1080, 1920, 420.0f);
        touchInput = engine::SceneObject::Create("TouchInput", mainScene)->AddComponent<TarvoTools::TouchInput::TouchInputHandler>();
        engine::SceneObject* menus = engine::SceneObject::CreateUI("Menus", mainScene);
        menus->AddComponent<engine::Canvas>();
        background = AddMenu<Menus::Background>(*menus, "Background");
        win = AddMenu<Menu>(*menus, "Win");
        lose = AddMenu<Menu>(*menus, "Lose");
        tuto = AddMenu<Menu>(*menus, "Tuto");
        tapToStart = AddMenu<Menus::TapToStart>(*menus, "TapToStart");
        engine::SceneObject* levelText = engine::SceneObject::CreateUI("Level");
        levelText->transform().SetParent(&tapToStart->transform(), false);
        tapToStart->levelText = levelText->AddComponent<engine::Text>();
        lifeBar = AddMenu<Menus::LifeBar>(*menus, "LifeBar");
        auto* manager = menus->AddComponent<TarvoTools::Menus::MenuManager>();
        // The menus are handed over by slot; the game's states reach them through this list, so a
        // menu that is not entered here would not be found.
        manager->menuList.background = background;
        manager->menuList.win = win;
        manager->menuList.lose = lose;
        manager->menuList.tuto = tuto;
        manager->menuList.tapToStart = tapToStart;
        manager->menuList.lifeBar = lifeBar;
    }

    // Puts the new object under its parent before adding the menu component, so the component
    // starts out inside the canvas.
    template <class T>
    static T* AddMenu(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        object->transform().SetParent(&parent.transform(), false);
        return object->AddComponent<T>();
    }
    // Null while no level exists, for example between the unload of one level and the start of the
    // next.
    static LevelSceneDefault* Running() { return Levels::Level<LevelSceneDefault>::Instance(); }
    // True when the running level's current state is that level's own S object. The null tests
    // cover the time between levels and a level that has no state yet.
    template <class S>
    static bool RunningIn() {
        const LevelSceneDefault* level = Running();
        return level && level->CurrentState() && level->CurrentState() == level->GetState<S>();
    }
    /// Starts the game, taps the start screen and plays until the first level is in `Play`.
    void StartAndPlay() {
        game = CreateGame();
        RunUntil([this] { return tapToStart->IsDisplayed(); });
        simulation.Tap({540.0f, 960.0f});
        ASSERT_TRUE(RunningIn<LevelSceneDefault::Play>()) << "the tap starts play (there is no camera to blend)";
    }
    // Compares whole ids, so "Start:Level_0001" does not match a longer id that merely begins the
    // same way.
    bool Sent(const std::string& id) const {
        const std::vector<std::string> ids = AnalyticsIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    Games::Game* game = nullptr;
    Menus::Background* background = nullptr;
    Menu* win = nullptr;
    Menu* lose = nullptr;
    Menu* tuto = nullptr;
    Menus::LifeBar* lifeBar = nullptr;
    Menus::TapToStart* tapToStart = nullptr;
    TarvoTools::TouchInput::TouchInputHandler* touchInput = nullptr;
};

TEST_F(LevelFlowTest, TheFirstLevelLoadsBehindTheBackgroundWhichHidesAfterItsIntroBegins) {
    game = CreateGame();
    simulation.RunFrames(1);
    EXPECT_TRUE(touchInput->IsInputActive()) << "the game switches touch input on";
    EXPECT_TRUE(background->IsDisplayed());
    RunUntil([] { return Running() != nullptr; });
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Load>());

    // When the load end is journaled the level is already in Intro while the background is still
    // up; the two do not change together.
    RunUntil([this] { return Journaled("OnLevelLoadEnd"); });
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Intro>());
    EXPECT_TRUE(background->IsDisplayed()) << "the icon still has to shrink away";
    EXPECT_NE(Running()->LevelEvent(), nullptr) << "the analytics record is taken when Load ends";
    // The save counts from 0 but the analytics index counts from 1, padded to four digits: level 0
    // is "Level_0001".
    EXPECT_EQ(Running()->LevelEvent()->index, "Level_0001");
    EXPECT_EQ(Running()->LevelEvent()->id, "LvlId_A");

    RunUntil([this] { return !background->IsDisplayed(); });
    // The bare root has no player controller; this is reported once and does not stop the level.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LevelSceneDefault \"Root - FlowPlainA\": missing designer values: playerController"), 1u);
}

TEST_F(LevelFlowTest, PlayEndsOnlyThroughOutroOrLose) {
    game = CreateGame();
    RunUntil([] { return RunningIn<LevelSceneDefault::Load>(); });
    // Requests to end the level have no effect before Play, so an early arrival or loss cannot
    // skip the start. The same pair is tried in Load and in Intro.
    Running()->GoToOutro();
    Running()->GoToLose();
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Load>());

    RunUntil([] { return RunningIn<LevelSceneDefault::Intro>(); });
    Running()->GoToOutro();
    Running()->GoToLose();
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Intro>());
    EXPECT_FALSE(Sent("Start:Level_0001"));

    RunUntil([this] { return tapToStart->IsDisplayed(); });
    simulation.RunSeconds(3.0);
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Intro>()) << "the start screen waits for a tap";
    simulation.Tap({540.0f, 960.0f});
    EXPECT_FALSE(tapToStart->IsDisplayed());
    RunUntil([] { return RunningIn<LevelSceneDefault::Play>(); });
    // The start is sent under both the level's index and its id, and not before Play begins.
    EXPECT_TRUE(Sent("Start:Level_0001"));
    EXPECT_TRUE(Sent("Start:LvlId_A"));
}

TEST_F(LevelFlowTest, WinningSavesTheRaisedLevelBeforeTheWinScreenThenLoadsTheNextLevel) {
    StartAndPlay();
    const engine::Ref<LevelSceneDefault> won(Running());
    // Starting from "not shown" separates a win screen that did not open from one that opened
    // before anything was saved.
    std::string savedWhenWinShows = "not shown";
    auto handler = win->OnShowStartEvent.AddListener([&] { savedWhenWinShows = data.Read(progressFile); });

    Running()->GoToOutro();
    // The listener refers to a local variable, so it is removed before that variable goes away.
    win->OnShowStartEvent.RemoveListener(handler);
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Outro>());
    // The raised level must be on disk by the time the win screen opens, so that closing the game
    // there does not lose the win.
    EXPECT_EQ(savedWhenWinShows, R"({"level":1})");
    EXPECT_EQ(game->PlayerProgress().Level(), 1);

    const std::vector<std::string> ids = AnalyticsIds();
    const auto complete = std::find(ids.begin(), ids.end(), "Complete:Level_0001");
    ASSERT_NE(complete, ids.end());
    // Completing a level sends its eight statistics last, in this order. They are all 0 because
    // the bare level has no convoy and no obstacles.
    const std::vector<std::string> statistics(ids.end() - 8, ids.end());
    EXPECT_EQ(statistics, (std::vector<std::string>{
                              "Level_0001:PlayerProgress:LifePercent:0", "Level_0001:PlayerProgress:DistTraveled:0",
                              "Level_0001:PlayerProgress:ObjYesPerc:0", "Level_0001:PlayerProgress:ObjNoPerc:0",
                              "Level_0001:PlayerProgress:ObjYesCount:0", "Level_0001:PlayerProgress:ObjNoCount:0",
                              "Level_0001:PlayerProgress:ObjYesMoved:0", "Level_0001:PlayerProgress:ObjNoMoved:0"}));

    // Outro ignores further requests; a second one would otherwise raise the saved level again.
    Running()->GoToLose();
    Running()->GoToOutro();
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Outro>()) << "the first of arrival and loss wins";
    EXPECT_EQ(game->PlayerProgress().Level(), 1) << "no second raise";

    // The Ref becomes false when the won level is destroyed; testing Running() alone could still
    // see the old level.
    RunUntil([&won] { return !won && Running() != nullptr; });
    EXPECT_EQ(Running()->name(), "Root - FlowPlainB");
    EXPECT_FALSE(win->IsDisplayed()) << "the unload hides the win screen";
    RunUntil([] { return RunningIn<LevelSceneDefault::Intro>(); });
    EXPECT_EQ(Running()->LevelEvent()->index, "Level_0002");
}

TEST_F(LevelFlowTest, TheWonLevelsObstacleStatisticsLeaveZombiesOut) {
    StartAndPlay();
    struct Placed {
        const char* name;
        bool useful;
        bool zombi;
        bool moved;
    };
    // Zombies walk by themselves, so whether they moved says nothing of the player: of each kind,
    // only the crate and the barrel count.
    const Placed placed[] = {{"Crate", true, false, true},   {"Barrel", false, false, false},
                             {"Walker", true, true, true},   {"Stander", true, true, false},
                             {"Stray", false, true, true}};
    std::vector<engine::Transform*> moving;
    for (const Placed& item : placed) {
        engine::SceneObject* object = engine::SceneObject::Create(item.name);
        object->transform().SetParent(&Running()->transform(), false);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // Kinematic bodies are not pulled down by gravity, which would otherwise count as having
        // moved.
        body->SetIsKinematic(true);
        object->AddComponent<Convoys::Interactables::Modules::Obstacle>()->SetUsefullObject(item.useful);
        if (item.zombi) {
            auto* zombi = object->AddComponent<Utils::ZombiMovement>();
            zombi->rigidbody = body;
            zombi->animator = object->AddComponent<engine::Animator>();
        }
        if (item.moved) moving.push_back(&object->transform());
    }
    simulation.RunFrames(2);  // each obstacle notes where it started
    // The shift has to come after the start positions were noted, otherwise the shifted place
    // would be taken as the start.
    for (engine::Transform* transform : moving) transform->SetPosition(transform->position() + engine::Vector3(2.0f, 0.0f, 0.0f));

    Running()->GoToOutro();
    const std::vector<std::string> ids = AnalyticsIds();
    const std::vector<std::string> counts(ids.end() - 6, ids.end());
    // Useful: the crate, 1 of 1 moved, 100 percent. Not useful: the barrel, 0 of 1, 0 percent.
    // Were zombies included, the counts would be 3 and 2, with 2 and 1 moved.
    EXPECT_EQ(counts, (std::vector<std::string>{
                          "Level_0001:PlayerProgress:ObjYesPerc:100", "Level_0001:PlayerProgress:ObjNoPerc:0",
                          "Level_0001:PlayerProgress:ObjYesCount:1", "Level_0001:PlayerProgress:ObjNoCount:1",
                          "Level_0001:PlayerProgress:ObjYesMoved:1", "Level_0001:PlayerProgress:ObjNoMoved:0"}));
}

TEST_F(LevelFlowTest, TheLoadingPanelFadesInOnlyWhenALoadLastsHalfASecondOfRealTime) {
    // Replaces the second level with one that stalls for 1 s of game time; this must be written
    // before the game is created.
    content.WriteAsset("levels/Stalling", R"({"type": "FlowTests::StallingLevelData", "sceneName": "FlowPlainB",
                                              "analyticsId": "B", "stall": 1.0})");
    content.WriteProgression({"PlainA", "Stalling"});
    auto* panel = engine::SceneObject::CreateUI("Loading")->AddComponent<engine::CanvasGroup>();
    panel->transform().SetParent(&background->transform(), false);
    background->loadingCanvasGroup = panel;

    // The first level loads in a few frames: no panel.
    game = CreateGame();
    float highest = 0.0f;
    // Steps by single frames to catch even a brief flash of the panel. The limit of 600 frames, 10
    // s, ends the loop if the start screen does not come.
    for (int frame = 0; frame < 600 && !tapToStart->IsDisplayed(); ++frame) {
        simulation.RunFrames(1);
        highest = std::max(highest, panel->alpha);
    }
    ASSERT_TRUE(tapToStart->IsDisplayed());
    EXPECT_EQ(highest, 0.0f) << "a quick load shows no panel";

    // The next one stalls for a second: the panel fades in half a second (real time) into it.
    simulation.Tap({540.0f, 960.0f});
    ASSERT_TRUE(RunningIn<LevelSceneDefault::Play>());
    Running()->GoToOutro();
    RunUntil([this] { return Journaled("OnLevelUnloadStart"); });
    const float loadStart = engine::Time::unscaledTime();
    // At half speed the 1 s stall takes 2 s of real time, which leaves room for the panel to fade
    // in fully. Half a second of game time would take 1 s of real time, well outside the tolerance
    // below.
    engine::Time::SetTimeScale(0.5f);  // real time, not game time, decides
    RunUntil([panel] { return panel->alpha > 0.0f; });
    // The tolerance of 0.04 s is a little over two frames at 60 per second.
    EXPECT_NEAR(engine::Time::unscaledTime() - loadStart, 0.5f, 0.04f);
    // The one load end in the journal belongs to the first level.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnLevelLoadEnd"), 1) << "the load still runs";
    RunUntil([panel] { return panel->alpha >= 1.0f; });
    EXPECT_TRUE(background->IsDisplayed()) << "the panel is up while the level still loads";
    // Normal speed is restored before waiting for the rest of the load.
    engine::Time::SetTimeScale(1.0f);
    RunUntil([this] { return !background->IsDisplayed(); });
    EXPECT_EQ(Running()->name(), "Root - FlowPlainB");

    // Shown again for the next level change, the background starts without its panel.
    background->Show();
    EXPECT_EQ(panel->alpha, 0.0f);
}

TEST_F(LevelFlowTest, LosingKeepsTheLevelAndPlaysItAgain) {
    StartAndPlay();
    const engine::Ref<LevelSceneDefault> lost(Running());

    Running()->GoToLose();
    // A loss cannot be turned into a win: Lose ignores the request, so no Complete is sent.
    Running()->GoToOutro();
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Lose>());
    EXPECT_TRUE(Sent("Fail:Level_0001"));
    EXPECT_FALSE(Sent("Complete:Level_0001"));
    EXPECT_TRUE(lose->IsDisplayed());

    simulation.RunSeconds(1.9);
    EXPECT_TRUE(RunningIn<LevelSceneDefault::Lose>()) << "the lose screen shows for 2 s";
    RunUntil([] { return RunningIn<LevelSceneDefault::Unload>(); });
    EXPECT_TRUE(lose->IsDisplayed()) << "it stays over the appearing background a little longer";

    // Waiting for the old root to vanish proves that the level was loaded anew and not merely
    // reset. The same scene name shows that the player stays on level A.
    RunUntil([&lost] { return !lost && Running() != nullptr; });
    EXPECT_EQ(Running()->name(), "Root - FlowPlainA");
    EXPECT_FALSE(lose->IsDisplayed());
    EXPECT_EQ(game->PlayerProgress().Level(), 0);
    EXPECT_EQ(data.Read(progressFile), "") << "a loss saves nothing";
}

TEST_F(LevelFlowTest, OnTheFirstLevelTheLifeBarWaitsForTheTutorialToHide) {
    StartAndPlay();
    simulation.RunSeconds(0.4);
    EXPECT_FALSE(tuto->IsDisplayed());
    simulation.RunSeconds(0.1);
    EXPECT_TRUE(tuto->IsDisplayed()) << "0.5 s after play starts";
    EXPECT_FALSE(lifeBar->IsDisplayed());

    // No frame runs between hiding the tutorial and the life bar's appearance; the end of the hide
    // shows the bar directly.
    tuto->Hide();
    EXPECT_TRUE(lifeBar->IsDisplayed()) << "shown when the tutorial has finished hiding";

    // A second show and hide of the tutorial must not bring the bar back, which shows that the
    // subscription removes itself after its first use.
    lifeBar->HideImmediately();
    tuto->Show();
    tuto->Hide();
    EXPECT_FALSE(lifeBar->IsDisplayed()) << "the subscription ran once and is gone";
}

TEST_F(LevelFlowTest, PlayEndingBeforeTheTutorialHidesDropsTheLifeBar) {
    StartAndPlay();
    // Just past the 0.5 s delay, so the tutorial is up and the life bar is still waiting for it.
    simulation.RunSeconds(0.55);
    ASSERT_TRUE(tuto->IsDisplayed());
    // Play hides the tutorial as it ends, so its subscription has to be gone before that hide
    // finishes; otherwise the life bar would appear over the lose screen.
    Running()->GoToLose();
    EXPECT_FALSE(tuto->IsDisplayed()) << "Play hides the tutorial when it ends";
    EXPECT_FALSE(lifeBar->IsDisplayed());
    tuto->Show();
    tuto->Hide();
    EXPECT_FALSE(lifeBar->IsDisplayed()) << "the subscription belonged to that Play only";
}

TEST_F(LevelFlowTest, PlayEndingWithinTheDelayShowsNeitherTutorialNorLifeBar) {
    StartAndPlay();
    Running()->GoToLose();
    // Runs past the 0.5 s delay while the lose screen, which lasts 2 s, is still up. A delay left
    // pending by Play would show itself here.
    simulation.RunSeconds(1.0);
    EXPECT_FALSE(tuto->IsDisplayed());
    EXPECT_FALSE(lifeBar->IsDisplayed());
}

TEST_F(LevelFlowTest, LaterLevelsShowTheLifeBarAfterTheDelayAndNoTutorial) {
    // The save is written before the game is created, so the game starts on level 1, where the
    // tutorial is not used.
    data.Write(progressFile, R"({"level":1})");
    StartAndPlay();
    EXPECT_EQ(Running()->name(), "Root - FlowPlainB");
    simulation.RunSeconds(0.4);
    EXPECT_FALSE(lifeBar->IsDisplayed());
    simulation.RunSeconds(0.1);
    EXPECT_TRUE(lifeBar->IsDisplayed());
    EXPECT_FALSE(tuto->IsDisplayed());

    Running()->GoToOutro();
    EXPECT_FALSE(lifeBar->IsDisplayed()) << "Play hides the life bar when it ends";
}

TEST_F(LevelFlowTest, TheLifeBarDelayIsRealTime) {
    data.Write(progressFile, R"({"level":1})");
    StartAndPlay();
    // Set once Play has begun. Measured in game time, the 0.5 s delay would need 2 s of real time,
    // 120 frames instead of 30.
    engine::Time::SetTimeScale(0.25f);
    simulation.RunFrames(24);  // 0.4 s of real time, 0.1 s of game time
    EXPECT_FALSE(lifeBar->IsDisplayed());
    simulation.RunFrames(6);
    EXPECT_TRUE(lifeBar->IsDisplayed()) << "0.5 s of real time, only 0.125 s of game time";
}

/// A bare level made by hand, for its parking paths and arrivals.
class LevelSceneDefaultArrivalTest : public LevelTest {
protected:
    // Makes an empty spline on an object of its own; the name identifies it in failure messages.
    engine::Spline* NewSpline(const std::string& name) {
        return engine::SceneObject::Create(name, levelScene)->AddComponent<engine::Spline>();
    }
};

TEST_F(LevelSceneDefaultArrivalTest, ParkingPathsComeFromTheSharedListOnceEach) {
    LevelSceneDefault* level = CreateLevel<LevelSceneDefault>();
    std::vector<engine::Ref<engine::Spline>> paths = {NewSpline("P0"), NewSpline("P1"), NewSpline("P2")};
    // Keeps a copy to compare with, since the level takes paths out of the original list.
    const std::vector<engine::Ref<engine::Spline>> all = paths;
    // The level works on the caller's list instead of a copy, so that list must stay alive while
    // paths are handed out.
    level->SetArrivalSplines(paths);

    std::vector<engine::Spline*> handedOut;
    for (int i = 0; i < 3; ++i) handedOut.push_back(level->GetArrivalSpline());
    EXPECT_TRUE(paths.empty()) << "the level removes from the arrival's own list";
    // Paths are drawn at random, so the test counts how often each one came up and does not expect
    // an order.
    for (const engine::Ref<engine::Spline>& path : all)
        EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), path.Get()), 1) << path->name();

    // The fourth request finds the list empty and gets null and one error, so callers must be
    // ready for a null path.
    EXPECT_EQ(level->GetArrivalSpline(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't get a random item from an empty list !"), 1u);

    // Each call adds one arrival; the two calls give 2.
    level->SetVehiculeArrived();
    level->SetVehiculeArrived();
    EXPECT_EQ(level->vehiculeArrived, 2);
}

}  // namespace
}  // namespace FlowTests

// Naming the base makes its fields, such as sceneName and analyticsId, readable for this type as
// well. Registering "stall" is what lets the asset set it, since a key that matches no field fails
// the whole file.
ENGINE_REGISTER_TYPE(FlowTests::StallingLevelData) {
    type.Base<Levels::LevelDataDefault>();
    type.Field("stall", &FlowTests::StallingLevelData::stall);
}
