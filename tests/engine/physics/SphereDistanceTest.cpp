// The overlap tests' own sphere distances beside Bullet's general pair test (GJK and EPA) on the same
// shapes and poses, so that answering simple shapes here and the rest in Bullet changes no answer.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <string>

#include "engine/physics/internal/SphereDistance.h"

namespace engine::physics {
namespace {

/// Bullet's deepest contact between a sphere and a placed shape, as the overlap tests used to find it.
struct Deepest final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (!found || point.getDistance() < distance) distance = point.getDistance();
        found = true;
        return 0;
    }
    bool found = false;
    btScalar distance = 0;
};

struct ShapeCase {
    const char* name;
    std::unique_ptr<btCollisionShape> (*make)();
};

std::unique_ptr<btCollisionShape> Ball() { return std::make_unique<btSphereShape>(0.8f); }
std::unique_ptr<btCollisionShape> Crate() {
    auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f));
    box->setMargin(0);
    return box;
}
std::unique_ptr<btCollisionShape> CapsuleX() { return std::make_unique<btCapsuleShapeX>(0.4f, 1.5f); }
std::unique_ptr<btCollisionShape> CapsuleY() { return std::make_unique<btCapsuleShape>(0.5f, 1.0f); }
std::unique_ptr<btCollisionShape> CapsuleZ() { return std::make_unique<btCapsuleShapeZ>(0.3f, 2.0f); }

class SphereDistanceTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SphereDistanceTest, DistanceAgreesWithBulletsPairTest) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    const std::unique_ptr<btCollisionShape> shape = GetParam().make();
    const btTransform pose(btQuaternion(btVector3(1, 2, 0.5f).normalized(), 0.7f), btVector3(3, -1, 2));
    btCollisionObject other;
    other.setCollisionShape(shape.get());
    other.setWorldTransform(pose);
    // Placements on both sides of the surface: within the shape's box and a sphere's size beyond.
    btVector3 min, max;
    shape->getAabb(btTransform::getIdentity(), min, max);
    const float reach = max.absolute()[max.absolute().maxAxis()] + 0.6f;
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> offset(-reach, reach);
    int touching = 0;
    int apart = 0;
    for (int i = 0; i < 400; ++i) {
        const btScalar radius = 0.2f + 0.1f * btScalar(i % 6);
        const btVector3 centre = pose(btVector3(offset(random), offset(random), offset(random)));
        SCOPED_TRACE("sample " + std::to_string(i));
        btScalar ours = 0;
        ASSERT_TRUE(SphereDistanceTo(centre, radius, *shape, pose, ours));
        btSphereShape sphereShape(radius);
        btCollisionObject sphere;
        sphere.setCollisionShape(&sphereShape);
        sphere.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        Deepest bullet;
        world.contactPairTest(&sphere, &other, bullet);
        if (!bullet.found || bullet.distance > 0.01f) {
            // Bullet reports pairs only up to its contact threshold: beyond it they must be apart.
            EXPECT_GT(ours, 0.0f);
            ++apart;
            continue;
        }
        ++touching;
        EXPECT_NEAR(ours, bullet.distance, 2e-3f);
    }
    // The samples cover both sides of the surface.
    EXPECT_GT(touching, 30);
    EXPECT_GT(apart, 30);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SphereDistanceTest,
                         ::testing::Values(ShapeCase{"Sphere", Ball}, ShapeCase{"Box", Crate},
                                           ShapeCase{"CapsuleX", CapsuleX}, ShapeCase{"CapsuleY", CapsuleY},
                                           ShapeCase{"CapsuleZ", CapsuleZ}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SphereDistanceShapesTest, RoundedBoxesAndOtherShapesAreLeftToBullet) {
    btBoxShape rounded(btVector3(1, 1, 1));  // Bullet's default margin rounds its edges
    btCylinderShape cylinder(btVector3(1, 1, 1));
    btCompoundShape compound;
    btScalar distance = 0;
    const btTransform pose = btTransform::getIdentity();
    EXPECT_FALSE(SphereDistanceTo(btVector3(0, 0, 0), 1, rounded, pose, distance));
    EXPECT_FALSE(SphereDistanceTo(btVector3(0, 0, 0), 1, cylinder, pose, distance));
    EXPECT_FALSE(SphereDistanceTo(btVector3(0, 0, 0), 1, compound, pose, distance));
}

}  // namespace
}  // namespace engine::physics
