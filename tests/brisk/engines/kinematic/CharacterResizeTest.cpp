/*
 * Checks how a kinematic character's capsule or sphere collider changes size over physics steps. A
 * resize call only records a request; the following steps blend towards it, test the new size
 * against the wall layer and hold back a size that does not fit. The tests build an engine and a
 * character, place static boxes round it, ask for a size and run a counted number of frames. One
 * frame is one 0.02 s step, so the frame counts decide the expected sizes.
 */
#include <gtest/gtest.h>

#include "KinematicEngineFixture.h"
#include "brisk/engines/kinematic/BriskCharacterCapsule.h"
#include "brisk/engines/kinematic/BriskCharacterSphere.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace KinematicTesting {
namespace {

using BriskEngines::BriskCharacters::BriskCharacterCapsule;
using BriskEngines::BriskCharacters::BriskCharacterSphere;

// The character's layer stays out of its own collide mask, 1 << 0 = 1, so its own collider cannot
// block a growth.
constexpr int CharacterPhysicsLayer = 8;
constexpr int WallPhysicsLayer = 0;

/// A character standing at the origin on its own physics layer, colliding with the wall layer, with
/// the default collider of its kind (radius 0.5, capsule height 2, pivot at the feet).
class CharacterResizeTest : public KinematicEngineFixture {
protected:
    template <class TCharacter, class TCollider>
    TCharacter* CreateCharacter(engine::Ref<TCollider> TCharacter::*colliderField) {
        CreateEngine();
        engine::SceneObject* object = engine::SceneObject::Create("Hero");
        object->SetLayer(CharacterPhysicsLayer);
        // Kept inactive until the body, collider and mask are assigned, so that activation finds a
        // fully set up character.
        object->SetActive(false);
        auto* rigidbody = object->AddComponent<engine::Rigidbody>();
        auto* collider = object->AddComponent<TCollider>();
        collider->SetCenter(engine::Vector3(0.0f, 1.0f, 0.0f));
        auto* created = object->AddComponent<TCharacter>();
        created->physicsBody = rigidbody;
        created->*colliderField = collider;
        created->collideLayerMask = 1 << WallPhysicsLayer;
        object->SetActive(true);
        sim.RunFrames(2);
        return created;
    }

    BriskCharacterCapsule* CreateCapsule() { return CreateCharacter(&BriskCharacterCapsule::capsuleCollider); }
    BriskCharacterSphere* CreateSphere() { return CreateCharacter(&BriskCharacterSphere::sphereCollider); }

    /// A static box wall of the wall layer: `center` and full `size`.
    engine::SceneObject* CreateWall(engine::Vector3 center, engine::Vector3 size) {
        engine::SceneObject* wall = engine::SceneObject::Create("Wall");
        wall->SetLayer(WallPhysicsLayer);
        wall->transform().SetPosition(center);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        // The checks may query physics before another frame has run, so the wall's placement is
        // pushed to the physics world here.
        engine::Physics::SyncTransforms();
        return wall;
    }

    static void ExpectCapsule(const BriskCharacterCapsule& character, float radius, float height, float centerY) {
        EXPECT_NEAR(character.CapsuleRadius(), radius, 1e-5f);
        EXPECT_NEAR(character.CapsuleHeight(), height, 1e-5f);
        EXPECT_NEAR(character.CapsuleCollider()->center().y, centerY, 1e-5f);
    }
};

struct CapsuleResizeCase {
    const char* label;
    float radius, height, lerpTime;
    int steps;
    float expectedRadius, expectedHeight, expectedCenterY;
};

class CapsuleResizeTest : public CharacterResizeTest, public ::testing::WithParamInterface<CapsuleResizeCase> {};

TEST_P(CapsuleResizeTest, BlendsLinearlyAndKeepsThePivotAtTheFeet) {
    const CapsuleResizeCase& c = GetParam();
    BriskCharacterCapsule* character = CreateCapsule();
    character->SetCapsuleDimensions(c.radius, c.height, c.lerpTime);
    ExpectCapsule(*character, 0.5f, 2.0f, 1.0f);  // nothing before the next step
    sim.RunFrames(c.steps);
    ExpectCapsule(*character, c.expectedRadius, c.expectedHeight, c.expectedCenterY);
}

// The blend starts from radius 0.5 and height 2. With 0.1 s one step covers 0.02 / 0.1 = 1/5:
// radius 0.5 + 0.5 / 5 = 0.6, height 2 + 1 / 5 = 2.2, centre 2.2 / 2 = 1.1. Five steps finish it,
// so the case with eight also shows that it does not overshoot.
INSTANTIATE_TEST_SUITE_P(
    Resize, CapsuleResizeTest,
    ::testing::Values(CapsuleResizeCase{"InstantOnTheNextStep", 0.3f, 1.0f, 0.0f, 1, 0.3f, 1.0f, 0.5f},
                      CapsuleResizeCase{"FifthOfTheWayAfterOneStep", 1.0f, 3.0f, 0.1f, 1, 0.6f, 2.2f, 1.1f},
                      CapsuleResizeCase{"EndsAtTheTarget", 1.0f, 3.0f, 0.1f, 8, 1.0f, 3.0f, 1.5f},
                      // The height never goes below the two caps; the centre follows the requested height.
                      CapsuleResizeCase{"HeightAtLeastTwoRadii", 1.5f, 2.0f, 0.0f, 1, 1.5f, 3.0f, 1.0f}),
    [](const auto& tested) { return std::string(tested.param.label); });

// The ceiling's underside is at 3.1 - 0.5 = 2.6, so height 3 is refused while the default height 2
// fits.
TEST_F(CharacterResizeTest, AGrowthWithoutRoomWaitsUnchangedUntilTheSpaceFreesUp) {
    BriskCharacterCapsule* character = CreateCapsule();
    engine::SceneObject* ceiling = CreateWall(engine::Vector3(0.0f, 3.1f, 0.0f), engine::Vector3(4.0f, 1.0f, 4.0f));
    EXPECT_FALSE(character->CheckCapsuleHeight(3.0f));
    EXPECT_TRUE(character->CheckCapsuleDimensionsToDefault());
    character->SetCapsuleHeight(3.0f, 0.0f);
    sim.RunFrames(5);
    ExpectCapsule(*character, 0.5f, 2.0f, 1.0f);
    // The request is still pending after five refused steps, so one free step completes it without
    // a second call.
    engine::Object::DestroyImmediate(ceiling);
    sim.RunFrames(1);
    ExpectCapsule(*character, 0.5f, 3.0f, 1.5f);
}

TEST_F(CharacterResizeTest, ABlendStepThatDoesNotFitIsRetriedFromTheSameProgress) {
    BriskCharacterCapsule* character = CreateCapsule();
    // A wall face 0.75 m to the side: the blend to radius 1 over five steps fits up to 0.7.
    engine::SceneObject* wall = CreateWall(engine::Vector3(1.25f, 1.0f, 0.0f), engine::Vector3(1.0f, 4.0f, 4.0f));
    // Each step adds 0.5 / 5 = 0.1: 0.6 and 0.7 fit, 0.8 passes the face at 0.75. The ten blocked
    // frames must not advance the blend, or the first free step would jump to 1.0 instead of 0.8.
    character->SetCapsuleRadius(1.0f, 0.1f);
    sim.RunFrames(2);
    ExpectCapsule(*character, 0.7f, 2.0f, 1.0f);
    sim.RunFrames(10);
    ExpectCapsule(*character, 0.7f, 2.0f, 1.0f);
    engine::Object::DestroyImmediate(wall);
    sim.RunFrames(1);
    ExpectCapsule(*character, 0.8f, 2.0f, 1.0f);
    sim.RunFrames(2);
    ExpectCapsule(*character, 1.0f, 2.0f, 1.0f);
}

TEST_F(CharacterResizeTest, TheChecksAddTheSettingsSkinToTheRadius) {
    setting.collisionOffsetExtra = 0.1f;
    BriskCharacterCapsule* character = CreateCapsule();
    CreateWall(engine::Vector3(1.5f, 1.0f, 0.0f), engine::Vector3(1.0f, 4.0f, 4.0f));  // face at x = 1
    // With a skin of 0.1, radius 0.85 reaches 0.95 and stays short of the face, while 0.95 reaches
    // 1.05.
    EXPECT_TRUE(character->CheckCapsuleRadius(0.85f));
    EXPECT_FALSE(character->CheckCapsuleRadius(0.95f)) << "radius + skin reaches the wall";
}

TEST_F(CharacterResizeTest, ASphereGrowsOnItsPivotOnceThereIsRoom) {
    BriskCharacterSphere* character = CreateSphere();
    engine::SceneObject* ceiling = CreateWall(engine::Vector3(0.0f, 2.4f, 0.0f), engine::Vector3(4.0f, 1.0f, 4.0f));
    character->SetSphereRadius(1.0f, 0.0f);  // its top at 2.0 would be inside the ceiling, from 1.9
    sim.RunFrames(3);
    EXPECT_NEAR(character->SphereRadius(), 0.5f, 1e-5f);
    engine::Object::DestroyImmediate(ceiling);
    sim.RunFrames(1);
    EXPECT_NEAR(character->SphereRadius(), 1.0f, 1e-5f);
    EXPECT_NEAR(character->SphereCollider()->center().y, 1.0f, 1e-5f);
    // Back at the default the centre drops from 1.0 to 0.5 with the radius, which keeps the
    // sphere's bottom on the pivot.
    character->SetSphereDimensionsToDefault(0.0f);
    sim.RunFrames(1);
    EXPECT_NEAR(character->SphereRadius(), 0.5f, 1e-5f);
    EXPECT_NEAR(character->SphereCollider()->center().y, 0.5f, 1e-5f);
}

// The component is added without a collider, so the call has to log one error and leave nothing
// for later steps to apply: the radius still reads 0 after two frames.
TEST_F(CharacterResizeTest, ResizingWithoutAColliderIsReported) {
    CreateEngine();
    auto* character = engine::SceneObject::Create("Hollow")->AddComponent<BriskCharacterCapsule>();
    engine::LogCapture log;
    character->SetCapsuleDimensions(1.0f, 2.0f, 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "capsuleCollider is not set"), 1u);
    sim.RunFrames(2);
    EXPECT_EQ(character->CapsuleRadius(), 0.0f);
}

}  // namespace
}  // namespace KinematicTesting
