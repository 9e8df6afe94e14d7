// The pusher tells the obstacles it runs into, and content turns that into feedback: obstacles of a
// designer fixture wire `onPusherHit` to a light pulse of the haptic manager.
#include <string>

#include "../HapticPulses.h"
#include "PusherTestScene.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/services/LocalHaptics.h"
#include "gameplay-utils/HapticManager.h"

namespace PusherTests {
namespace {

using Convoys::Interactables::Modules::Obstacle;
using engine::services::HapticKind;
using engine::services::LocalHaptics;

constexpr int kOffMaskLayer = kOtherLayer + 1;

/// A pusher in play at the origin (radius 1) that reports hits on `kOtherLayer`.
class PusherHitTest : public PusherTest {
protected:
    PusherHitTest() {
    }

    Games::PlayerController* Pusher() {
        Games::PlayerController* pusher = BuildPusher(Vector3::zero(), [](Games::PlayerController& p) { p.hitLayerMask = 1 << kOtherLayer; });
        pusher->Initialize();
        pusher->SetIsMoving(true);
        pusher->StartPlay();
        sim->RunFrames(2);
        return pusher;
    }

    /// A prop of the designer fixture: a ball of radius 0.5 at (x, 0, z) on `layer`, its
    /// `onPusherHit` wired to a light pulse.
    Obstacle* Prop(const std::string& id, float x, float z, int layer, bool kinematic) {
        const std::string text = R"([{"id": ")" + id + R"(", "layer": )" + std::to_string(layer) +
                                 R"(, "transform": {"position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
                                 R"(]}, "components": [
            {"type": "engine::Rigidbody", "useGravity": false, "drag": 3, "isKinematic": )" +
                                 (kinematic ? "true" : "false") + R"(},
            {"type": "engine::SphereCollider", "radius": 0.5, "center": [0, 1, 0]},
            {"type": "Convoys::Interactables::Modules::Obstacle", "rigidbody": {"ref": ")" + id +
                                 R"(", "component": "engine::Rigidbody"},
             "onPusherHit": [{"target": {"instance": "Utils::HapticManager"}, "call": "LightImpact"}]}]}])";
        engine::Scene* scene = engine::SceneManager::CreateScene("Props-" + id);
        EXPECT_EQ(engine::LoadSceneFromText(*scene, text, id + ".scene.json"), std::vector<std::string>{});
        engine::Physics::SyncTransforms();
        return engine::SceneObject::Find(id)->GetComponent<Obstacle>();
    }
};

TEST_F(PusherHitTest, AStrikeThrowsTheObstacleAndHitsIt) {
    Pusher();
    Obstacle* prop = Prop("crate", 0.0f, 3.0f, kOtherLayer, false);
    Stroke(kCenter, {0.0f, 200.0f});  // four units ahead, through the crate
    sim->RunSeconds(1.5);
    EXPECT_GT(prop->transform().position().z, 3.5f) << "the pusher shoved it";
    EXPECT_GE(GameTesting::HapticPulses(HapticKind::LightImpact), 1);
}

TEST_F(PusherHitTest, OneHitPerContactHoweverLongItLasts) {
    Pusher();
    // A kinematic prop is not pushed away: the pusher rests against (inside) it as long as it likes.
    Obstacle* post = Prop("post", 0.0f, 2.5f, kOtherLayer, true);
    Stroke(kCenter, {0.0f, 125.0f});
    sim->RunSeconds(1.5);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::LightImpact), 1) << "one contact, many steps";

    post->transform().SetPosition({30.0f, 0.0f, 2.5f});  // out of reach for a step
    RunPhysicsSteps(2);
    post->transform().SetPosition({0.0f, 0.0f, 2.5f});
    RunPhysicsSteps(2);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::LightImpact), 2) << "a new contact is a new hit";
}

TEST_F(PusherHitTest, NoHitOffTheMaskOnAWreckOrOutsidePlay) {
    Games::PlayerController* pusher = Pusher();
    Prop("fence", -1.0f, 2.5f, kOffMaskLayer, true);
    Prop("wreck", 1.0f, 2.5f, kOtherLayer, true)->Explode();
    Stroke(kCenter, {0.0f, 125.0f});
    sim->RunSeconds(1.5);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::LightImpact), 0) << "neither a layer off the mask nor an obstacle flying away";

    pusher->EndPlay();
    Prop("late", 0.0f, pusher->introDistanceBuffer, kOtherLayer, true);  // where it now rides
    sim->RunSeconds(0.5);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::LightImpact), 0) << "outside play the pusher hits nothing";
}

}  // namespace
}  // namespace PusherTests
