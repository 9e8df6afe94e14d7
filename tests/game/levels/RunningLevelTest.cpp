/*
 * Checks which level counts as the running one while levels are created and destroyed: the newest
 * takes over on creation and leaves none behind when it goes.
 */
#include "LevelFixture.h"
#include "convoys/RunningLevel.h"
#include "levels/LevelSceneDefault.h"

namespace FlowTests {
namespace {

using Convoys::RunningLevel;
using Levels::LevelSceneDefault;

class RunningLevelTest : public LevelTest {};

TEST_F(RunningLevelTest, TheNewestLevelRootRunsUntilItIsDestroyed) {
    // A level left over from an earlier test would show up here.
    ASSERT_EQ(RunningLevel::Current(), nullptr);
    LevelSceneDefault* first = CreateLevel<LevelSceneDefault>("First");
    EXPECT_EQ(RunningLevel::Current(), first);
    EXPECT_EQ(RunningLevel::CurrentConvoy(), nullptr) << "a level without a convoy answers none";
    EXPECT_EQ(RunningLevel::CurrentTrack(), nullptr);

    LevelSceneDefault* second = CreateLevel<LevelSceneDefault>("Second");
    EXPECT_EQ(RunningLevel::Current(), second);
    // Destroying a level may clear the running one only if it is that level; otherwise an old
    // level's late unload would wipe out its successor.
    engine::Object::DestroyImmediate(&first->sceneObject());
    EXPECT_EQ(RunningLevel::Current(), second) << "an older level going away leaves the running one";

    engine::Object::DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(RunningLevel::Current(), nullptr);
    EXPECT_EQ(RunningLevel::CurrentConvoy(), nullptr);
}

}  // namespace
}  // namespace FlowTests
