/*
 * Checks how a component scatters its object around the placed pose when it becomes active.
 * `Scattered` places a child, sets the ranges and activates it; the tests then compare the
 * resulting local pose with the default pose the component remembers. Single-value ranges test the
 * arithmetic exactly, while wide ranges test only the bounds.
 */
#include <cmath>

#include "SceneryFixture.h"
#include "gameplay-utils/TransformRandom.h"

namespace Utils::testing {
namespace {

class TransformRandomTest : public SceneryFixture {
protected:
    /// A child placed at (1, 0, 2), turned 90° about y, whose component draws from the given ranges.
    TransformRandom* Scattered(BriskKit::Range posX, BriskKit::Range posZ, BriskKit::Range rotY) {
        // The parent stands far from the origin so that mixing up local and world positions would
        // show as an error of 100 units.
        engine::SceneObject* parent = engine::SceneObject::Create("Parent");
        parent->transform().SetPosition({100.0f, 0.0f, 0.0f});
        engine::SceneObject* object = engine::SceneObject::Create("Rock");
        object->transform().SetParent(&parent->transform(), false);
        object->transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
        object->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        // The pose is set before the component exists, and the ranges before activation, because
        // the draw happens on activation and uses both.
        object->SetActive(false);
        auto* scatter = object->AddComponent<TransformRandom>();
        scatter->randomPosX = posX;
        scatter->randomPosZ = posZ;
        scatter->randomRotY = rotY;
        object->SetActive(true);
        return scatter;
    }

    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(TransformRandomTest, OffsetRunsAlongTheObjectsOwnAxesAndTheTurnAboutWorldUp) {
    // Ranges of one value each make the draws known.
    const TransformRandom* scatter = Scattered({3, 3}, {-1, -1}, {30, 30});
    // The remembered defaults must still be the placed pose after the object has been moved and
    // turned.
    ExpectNear(scatter->DefaultLocalPosition(), {1.0f, 0.0f, 2.0f});
    ExpectNear(scatter->DefaultLocalRotation().eulerAngles(), {0.0f, 90.0f, 0.0f});
    // Turned 90° about y, its own x is the parent's −z and its own z the parent's +x.
    ExpectNear(scatter->transform().localPosition(), {1.0f - 1.0f, 0.0f, 2.0f - 3.0f});
    // The drawn turn adds to the placed one: 90 + 30 = 120 degrees.
    ExpectNear(scatter->transform().localEulerAngles(), {0.0f, 120.0f, 0.0f});
}

TEST_F(TransformRandomTest, DrawsStayWithinTheRangesAndDefaultRangesChangeNothing) {
    // Ranges left at their defaults must draw zero for both offset and turn.
    const TransformRandom* still = Scattered({}, {}, {});
    ExpectNear(still->transform().localPosition(), {1.0f, 0.0f, 2.0f});
    ExpectNear(still->transform().localEulerAngles(), {0.0f, 90.0f, 0.0f});
    // Each pass builds a new object, since a new draw needs a new activation.
    for (int i = 0; i < 30; ++i) {
        const TransformRandom* scatter = Scattered({-2, 2}, {0, 1}, {-10, 10});
        // Undoes the default rotation to bring the displacement back onto the object's own axes,
        // where the x and z ranges apply directly.
        const engine::Vector3 offset = engine::Quaternion::Inverse(scatter->DefaultLocalRotation()) *
                                       (scatter->transform().localPosition() - scatter->DefaultLocalPosition());
        EXPECT_GE(offset.x, -2.0f - 1e-4f);
        EXPECT_LE(offset.x, 2.0f + 1e-4f);
        EXPECT_GE(offset.z, -1e-4f);
        EXPECT_LE(offset.z, 1.0f + 1e-4f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        // Measured as a wrapped difference from the placed 90 degrees, so the sign of the draw
        // does not matter for the limit.
        const float turn = engine::Mathf::DeltaAngle(90.0f, scatter->transform().localEulerAngles().y);
        EXPECT_LE(std::abs(turn), 10.0f + 1e-3f);
    }
}

}  // namespace
}  // namespace Utils::testing
