/*
 * Puts a weightless body with LimitateVelocity through fixed steps and checks how its velocity
 * dies away. Each case sets a velocity after a first frame, compares it one step later for a
 * smaller size and the same heading, and expects near rest after 100 more. A fall is left out of
 * the damped part and has to survive unchanged, while an upward speed is damped with the rest.
 */
#include <string>

#include "SceneryFixture.h"
#include "gameplay-utils/LimitateVelocity.h"

namespace Utils::testing {
namespace {

struct PushCase {
    const char* what;
    engine::Vector3 velocity;
    /// Whether the vertical speed must stay exactly as it was (a fall).
    bool keepsVertical;
};

class PushDamping : public SceneryFixture, public ::testing::WithParamInterface<PushCase> {
protected:
    engine::Rigidbody* DampedBody() {
        engine::SceneObject* object = engine::SceneObject::Create("Crate");
        engine::Rigidbody* body = Body(*object);
        object->AddComponent<LimitateVelocity>()->rigidbody = body;
        return body;
    }
};

TEST_P(PushDamping, AFallIsKeptAndTheRestDampsAway) {
    const PushCase& push = GetParam();
    // The part of a velocity that is damped: all of it, or all but the fall.
    const auto damped = [&](const engine::Vector3& v) {
        // For the falling case (3, -4, 2) this leaves (3, 0, 2), so sizes and headings are
        // compared without the fall.
        return push.keepsVertical ? engine::Vector3(v.x, 0.0f, v.z) : v;
    };
    engine::Rigidbody* body = DampedBody();
    sim.RunFrames(1);
    body->SetVelocity(push.velocity);
    sim.RunFrames(1);
    const engine::Vector3 once = body->velocity();
    EXPECT_LT(damped(once).magnitude(), damped(push.velocity).magnitude()) << push.what;
    // Both vectors have length one, so the dot product is the cosine of the angle between them,
    // and 0.9999 allows about 0.8 degrees. Damping the axes at different rates would bend the
    // heading and fail here.
    EXPECT_GT(engine::Vector3::Dot(damped(once).normalized(), damped(push.velocity).normalized()), 0.9999f)
        << push.what << ": it keeps its way";
    if (push.keepsVertical) {
        EXPECT_FLOAT_EQ(once.y, push.velocity.y) << push.what;
    }

    sim.RunFrames(100);
    EXPECT_LE(damped(body->velocity()).magnitude(), 0.01f) << push.what;
    if (push.keepsVertical) {
        EXPECT_FLOAT_EQ(body->velocity().y, push.velocity.y) << push.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PushDamping,
                         ::testing::Values(PushCase{"sideways shove", {5.0f, 0.0f, 0.0f}, false},
                                           PushCase{"falling while shoved", {3.0f, -4.0f, 2.0f}, true},
                                           PushCase{"thrown upwards", {1.0f, 6.0f, 0.0f}, false}),
                         [](const ::testing::TestParamInfo<PushCase>& tested) {
                             return "Case" + std::to_string(tested.index);
                         });

TEST_F(SceneryFixture, ACrawlOfAHundredthOrLessIsLeftAlone) {
    engine::SceneObject* object = engine::SceneObject::Create("Crate");
    engine::Rigidbody* body = Body(*object);
    object->AddComponent<LimitateVelocity>()->rigidbody = body;
    sim.RunFrames(1);
    // The two components make a speed of 0.01 (0.006² + 0.008² = 0.01²), which is the very edge of
    // the range left alone.
    body->SetVelocity({0.006f, 0.0f, 0.008f});
    sim.RunFrames(5);
    EXPECT_NEAR(body->velocity().x, 0.006f, 1e-6f);
    EXPECT_NEAR(body->velocity().z, 0.008f, 1e-6f);
}

}  // namespace
}  // namespace Utils::testing
