/*
 * Checks how the life bar places its floating counter over a point in the world. Each expected
 * position comes from the camera's own WorldToScreenPoint, so the tests compare the menu with the
 * camera rather than with fixed pixels. Forced calls must land exactly, unforced calls approach
 * over several frames, and without a camera manager or a level nothing may change.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/render/Camera.h"
#include "menus/LifeBar.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace MenusTests {
namespace {

using Menus::LifeBar;

/// A life bar whose floating counter follows a world point through the camera manager's camera,
/// at the origin looking along +Z.
class LifeBarFloatingTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        lifeBar = AddMenu<LifeBar>("LifeBar");
        floating = &Child("Floating", &lifeBar->sceneObject())->transform();
        lifeBar->floatingLifeTransform = floating;
        CreateManager();
    }
    // Kept out of SetUp so that a test can run with no camera manager at all. The camera and the
    // manager share one object.
    void AddCamera() {
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        camera = object->AddComponent<engine::Camera>();
        object->AddComponent<TarvoTools::CameraManager::CameraManager>();
    }
    LifeBar* lifeBar = nullptr;
    engine::Transform* floating = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(LifeBarFloatingTest, AForcedPlacementPutsTheCounterOnTheScreenPointAtOnce) {
    AddCamera();
    const engine::Vector3 world(2.0f, 1.0f, 10.0f);
    lifeBar->UpdateFloatingLifePosition(world, true);
    const engine::Vector3 expected = camera->WorldToScreenPoint(world);
    EXPECT_EQ(floating->position(), expected);
    EXPECT_GT(expected.x, 540.0f);
}

TEST_F(LifeBarFloatingTest, WithoutForceTheCounterGlidesTowardThePoint) {
    AddCamera();
    const engine::Vector3 start = camera->WorldToScreenPoint(engine::Vector3(0.0f, 0.0f, 10.0f));
    const engine::Vector3 world(3.0f, 0.0f, 10.0f);
    const engine::Vector3 target = camera->WorldToScreenPoint(world);
    // A forced call puts the counter at a known start, so the next, unforced call has a definite
    // distance to cover.
    lifeBar->UpdateFloatingLifePosition(engine::Vector3(0.0f, 0.0f, 10.0f), true);
    simulation.RunFrames(1);
    lifeBar->UpdateFloatingLifePosition(world);
    const float afterOne = floating->position().x;
    // Strictly between start and target: the counter has moved, but it has not jumped.
    EXPECT_GT(afterOne, start.x);
    EXPECT_LT(afterOne, target.x);
    // The call is repeated after every frame, as a caller following a moving point would do. The
    // distance left shrinks gradually, so the end is compared within half a unit rather than
    // exactly.
    for (int i = 0; i < 120; ++i) {
        simulation.RunFrames(1);
        lifeBar->UpdateFloatingLifePosition(world);
    }
    EXPECT_NEAR(floating->position().x, target.x, 0.5f);
}

TEST_F(LifeBarFloatingTest, WithoutACameraManagerTheCounterStaysWhereItIs) {
    // A position other than zero shows that the counter was left alone, not reset.
    floating->SetPosition(engine::Vector3(7.0f, 8.0f, 0.0f));
    lifeBar->UpdateFloatingLifePosition(engine::Vector3(1.0f, 1.0f, 10.0f), true);
    EXPECT_EQ(floating->position(), engine::Vector3(7.0f, 8.0f, 0.0f));
    // Asking through LiveInstance doesn't create a manager, so null proves that the update didn't
    // create one either.
    EXPECT_EQ(TarvoTools::CameraManager::CameraManager::LiveInstance(), nullptr) << "none is made up";
}

TEST_F(LifeBarFloatingTest, WithoutALevelShowingAndUpdatingLeaveTheBarAlone) {
    lifeBar->Show();
    // Both paths are covered: Show reads the life once, and the frames after it run the menu's
    // update. With no level, the count and the bar stay at 0.
    simulation.RunFrames(3);
    EXPECT_EQ(lifeBar->bCount, 0);
    EXPECT_FLOAT_EQ(lifeBar->lifeBarCurrent, 0.0f);
}

}  // namespace
}  // namespace MenusTests
