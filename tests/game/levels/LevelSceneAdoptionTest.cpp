/*
 * Pins how a level root is tied to its level data and moved out of its own scene. At creation the
 * root takes the level data loaded last; in the first frame its OnLoad runs, and then its scene's
 * objects are gathered under it and moved to the game's scene. OnLoaded waits until the level
 * data's callback is called, which these tests do by hand because their data's Load does nothing.
 * The emptied level scene goes away a frame later.
 */
#include <string>

#include "../saves/TempDataFolder.h"
#include "LevelFixture.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "levels/Game.h"
#include "levels/LevelScene.h"

namespace FlowTests {

/// A scene level root that only notes when its hooks ran and in which scene it was then.
class NotingLevel : public Levels::LevelScenes::LevelScene<NotingLevel> {
public:
    void OnLoad() override {
        ++loads;
        // Noted during the hook because adoption changes the root's scene later in the same frame.
        sceneAtLoad = sceneObject().scene();
    }
    void OnLoaded() override { ++loadeds; }

    int loads = 0;
    int loadeds = 0;
    engine::Scene* sceneAtLoad = nullptr;
};

/// Level data that is not a scene level.
class PlainLevelData final : public Levels::LevelData {
public:
    void Load(Callback) override {}
    void Unload(Callback) override {}
};

}  // namespace FlowTests

ENGINE_REGISTER_TYPE(FlowTests::NotingLevel) { type.Base<engine::Behaviour>(); }

namespace FlowTests {
namespace {

/// A level scene holding the root, ground with a wheel, and editing aids; and a game controller
/// (switched off, so it loads nothing itself) in its "Main" scene.
class LevelSceneAdoptionTest : public LevelTest {
protected:
    // The base constructor has already loaded the level data, and that must come before the root
    // is created, since the root picks up the last loaded data. Ground gets a position other than
    // the origin so that a shift during the move would show, and one aid lies at the top level,
    // the other under the ground, so both depths of clean-up are covered.
    LevelSceneAdoptionTest() {
        mainScene = engine::SceneManager::CreateScene("Main");
        gameObject = engine::SceneObject::Create("Game", mainScene);
        gameObject->AddComponent<Games::Game>()->SetEnabled(false);

        root = CreateLevel<NotingLevel>();
        ground = engine::SceneObject::Create("Ground", levelScene);
        ground->transform().SetPosition({1, 2, 3});
        engine::SceneObject* wheel = engine::SceneObject::Create("Wheel", levelScene);
        wheel->transform().SetParent(&ground->transform());
        engine::SceneObject::Create("Aid", levelScene)->SetTag("LevelSceneEditor");
        engine::SceneObject* nestedAid = engine::SceneObject::Create("NestedAid", levelScene);
        nestedAid->SetTag("LevelSceneEditor");
        nestedAid->transform().SetParent(&ground->transform());
    }

    TempDataFolder data;
    engine::Scene* mainScene = nullptr;
    engine::SceneObject* gameObject = nullptr;
    NotingLevel* root = nullptr;
    engine::SceneObject* ground = nullptr;
};

// No frame runs here: the root knows its data and is the instance as soon as it is created.
// Destroying it clears the instance.
TEST_F(LevelSceneAdoptionTest, TheRootTakesTheLastLoadedDataAndIsTheInstance) {
    EXPECT_EQ(NotingLevel::Instance(), root);
    EXPECT_EQ(root->LevelData(), levelData.get());
    EXPECT_EQ(levelData->Level(), nullptr) << "the data learns of its level only at adoption";

    engine::Object::DestroyImmediate(&root->sceneObject());
    EXPECT_EQ(NotingLevel::Instance(), nullptr);
}

TEST_F(LevelSceneAdoptionTest, TheFirstFrameMovesTheLevelUnderItsRootInTheGameScene) {
    // A Ref turns false once its scene is gone, whereas the raw levelScene pointer could not be
    // tested after the unload.
    const engine::Ref<engine::Scene> level(levelScene);
    simulation.RunFrames(1);

    EXPECT_EQ(root->loads, 1);
    EXPECT_EQ(root->sceneAtLoad, level.Get()) << "OnLoad runs before adoption";
    EXPECT_EQ(root->sceneObject().scene(), mainScene);
    EXPECT_EQ(root->sceneObject().name(), "Root - Level");
    EXPECT_EQ(ground->transform().parent(), &root->transform());
    EXPECT_EQ(ground->scene(), mainScene);
    EXPECT_EQ(ground->transform().position(), engine::Vector3(1, 2, 3));
    // The ground started with two children, the wheel and the nested aid.
    EXPECT_EQ(ground->transform().childCount(), 1u) << "the wheel stays; the nested aid is gone";
    EXPECT_EQ(engine::SceneObject::Find("Aid"), nullptr);
    EXPECT_TRUE(engine::SceneObject::FindGameObjectsWithTag("LevelSceneEditor").empty());

    EXPECT_EQ(levelData->Level(), root);
    // Adoption installs this callback on the data; ASSERT stops the test before the call below if
    // it is empty.
    ASSERT_TRUE(static_cast<bool>(levelData->OnLevelSceneLoaded));
    EXPECT_EQ(root->loadeds, 0) << "OnLoaded waits for the level data's load";
    levelData->OnLevelSceneLoaded();
    EXPECT_EQ(root->loadeds, 1);

    simulation.RunFrames(1);
    EXPECT_FALSE(level) << "the emptied level scene is unloaded";
    // The second frame must not run OnLoad again.
    EXPECT_EQ(root->loads, 1);
}

TEST_F(LevelSceneAdoptionTest, WithoutAGameTheLevelGoesToThePersistentScene) {
    // The game is destroyed before the first frame, as adoption chooses the target scene during
    // that frame.
    engine::Object::DestroyImmediate(gameObject);
    simulation.RunFrames(1);
    EXPECT_EQ(root->sceneObject().scene(), engine::SceneManager::persistentScene());
    EXPECT_EQ(ground->transform().parent(), &root->transform());
}

TEST_F(LevelSceneAdoptionTest, LevelDataThatIsNoSceneLevelIsAnError) {
    // Order matters: the first root goes away, the plain data becomes the last loaded, and just
    // then is the new root created, so that it picks up the plain data.
    engine::Object::DestroyImmediate(&root->sceneObject());
    PlainLevelData plain;
    plain.LoadLevel({});
    NotingLevel* other = CreateLevel<NotingLevel>("Other");
    simulation.RunFrames(1);

    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level \"Other\": its level data is not a LevelDataScene"), 1u);
    // The name without a scene suffix shows that adoption stopped before renaming the root.
    EXPECT_EQ(other->sceneObject().name(), "Other");
    EXPECT_EQ(plain.Level(), nullptr);
}

}  // namespace
}  // namespace FlowTests
