/*
 * Checks that what the cameras see of a child's renderer reaches the zombie on the parent object.
 * `SetUp` places a front camera and a zombie with a relay on its model; the tests switch cameras
 * on and off and read `isVisible` on the zombie. Each change needs one frame before it shows.
 */
#include "SceneryFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay-utils/ZombiMovement.h"
#include "gameplay-utils/ZombiVisibilityRelay.h"

namespace Utils::testing {
namespace {

/// A zombie at z = 10 whose capsule renderer, on a child object, relays what the cameras see.
class ZombiVisibilityRelayTest : public SceneryFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        // Left at the origin with no rotation, this camera looks along +z, straight at the zombie
        // ten units away.
        front = engine::SceneObject::Create("Front")->AddComponent<engine::Camera>();
        engine::SceneObject* root = engine::SceneObject::Create("Zombie");
        root->transform().SetPosition({0.0f, 0.0f, 10.0f});
        zombie = root->AddComponent<ZombiMovement>();
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        model->transform().SetParent(&root->transform(), false);
        model->AddComponent<engine::MeshRenderer>()->SetMesh("Capsule");
        relay = model->AddComponent<ZombiVisibilityRelay>();
        relay->zombiMovement = zombie;
    }

    engine::Camera* front = nullptr;
    ZombiMovement* zombie = nullptr;
    ZombiVisibilityRelay* relay = nullptr;
};

TEST_F(ZombiVisibilityRelayTest, VisibleWhileAnyCameraSeesTheRendererHiddenWhenNoneDoes) {
    auto* back = engine::SceneObject::Create("Back")->AddComponent<engine::Camera>();
    // Stands beyond the zombie and is turned by 180 degrees, so it sees the same capsule from the
    // other side.
    back->transform().SetPosition({0.0f, 0.0f, 20.0f});
    back->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    sim.RunFrames(1);
    EXPECT_TRUE(zombie->isVisible);

    front->SetEnabled(false);
    sim.RunFrames(1);
    EXPECT_TRUE(zombie->isVisible) << "the other camera still sees it";

    back->SetEnabled(false);
    sim.RunFrames(1);
    // Only losing the last camera hides the zombie; losing the first one left it visible.
    EXPECT_FALSE(zombie->isVisible);

    // Visibility must also come back, so hiding is not a final state.
    front->SetEnabled(true);
    sim.RunFrames(1);
    EXPECT_TRUE(zombie->isVisible);
}

TEST_F(ZombiVisibilityRelayTest, ARelayWithoutAZombieReportsIt) {
    // The reference set in `SetUp` is removed before the first frame, so the relay has nothing to
    // pass visibility to when the camera sees the model.
    relay->zombiMovement = nullptr;
    engine::LogCapture log;
    sim.RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZombiVisibilityRelay on \"Model\": no zombiMovement"), 1u);
}

}  // namespace
}  // namespace Utils::testing
