// A zombie's hit as content sees it: `onHit` once per shove that reaches `hitSpeed`.
#include "SceneryFixture.h"
#include "gameplay-utils/ZombiMovement.h"

namespace Utils::testing {
namespace {

/// A zombie standing unseen in empty space (no level, so it never walks), counting its hits.
class ZombiHitTest : public SceneryFixture {
protected:
    ZombiHitTest() {
        engine::SceneObject* object = engine::SceneObject::Create("Zombie");
        body = Body(*object);
        zombie = object->AddComponent<ZombiMovement>();
        zombie->rigidbody = body;
        zombie->onHit.AddListener([this] { ++hits; });
        sim.RunFrames(1);
    }
    /// Shoves the zombie sideways at `speed` and lets the push die away for `seconds`.
    void Shove(float speed, double seconds = 0.05) {
        body->SetVelocity({speed, 0.0f, 0.0f});
        sim.RunSeconds(seconds);
    }

    engine::Rigidbody* body = nullptr;
    ZombiMovement* zombie = nullptr;
    int hits = 0;
};

TEST_F(ZombiHitTest, OneHitPerShoveThatReachesHitSpeed) {
    Shove(0.8f, 1.0);
    EXPECT_EQ(hits, 0) << "below hitSpeed (1) a shove is no hit";

    Shove(5.0f);
    EXPECT_EQ(hits, 1);
    Shove(5.0f, 1.0);  // shoved again before it stood still: the same knock
    EXPECT_EQ(hits, 1);

    Shove(5.0f);  // the push had died away: a new one
    EXPECT_EQ(hits, 2);
}

TEST_F(ZombiHitTest, CarriedByABlastItIsNotHit) {
    body->SetIsKinematic(true);  // what an explosion does to it before its flight
    body->transform().SetPosition({0.0f, 0.0f, 5.0f});
    sim.RunSeconds(0.2);
    EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace Utils::testing
