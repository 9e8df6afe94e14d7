/*
 * Loads virtual camera components from scene text and reads them back as live objects. One large
 * scene covers the brain, the rigs, their blends and the references between them. A second, faulty
 * scene checks that a bad blend style is reported with enough detail to mend it. The last test
 * asks the type registry whether any registration went wrong, on which all loading by type name
 * depends.
 */
#include "../content/ContentTestSupport.h"
#include "engine/content/TypeRegistry.h"
#include "engine/vcam/BlendListCamera.h"
#include "engine/vcam/Brain.h"
#include "engine/vcam/ClearShot.h"
#include "engine/vcam/FreeLook.h"
#include "engine/vcam/MixingCamera.h"
#include "engine/vcam/StateDrivenCamera.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine::contenttest {
namespace {

using VcamContent = ContentTest;

TEST_F(VcamContent, RigsBrainAndBlendsLoadFromAScene) {
    // References go by id, not by name. With only an id, as in Follow, the field receives the
    // object's transform; with a component type added, it receives that component. The list and
    // states rigs refer to "shot" and "run" before the text reaches those children, so references
    // can only be bound once the whole hierarchy has been created.
    LoadClean(R"([
      {"id": "cam", "name": "Main Camera", "components": [
        {"type": "engine::Camera"},
        {"type": "engine::vcam::Brain", "ignoreTimeScale": false,
         "defaultBlend": {"style": "Custom", "time": 0.75,
                          "customCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2}]}}}]},
      {"id": "target", "name": "Target"},
      {"id": "follow", "name": "Follow", "components": [
        {"type": "engine::vcam::VirtualCamera", "priority": 30, "Follow": {"ref": "target"}, "LookAt": {"ref": "target"},
         "followOffset": [0, 5, -8], "damping": [0, 0.5, 1], "aimDamping": 0.25, "lens": {"fieldOfView": 45}}]},
      {"id": "orbit", "name": "Orbit", "components": [
        {"type": "engine::vcam::FreeLook", "topRig": {"height": 6, "radius": 2}, "xAxisValue": 30, "yAxisValue": 0.2}]},
      {"id": "list", "name": "List", "components": [
        {"type": "engine::vcam::BlendListCamera", "loop": true, "instructions": [
          {"camera": {"ref": "shot", "component": "engine::vcam::VirtualCamera"}, "hold": 2,
           "blend": {"style": "HardOut", "time": 0.5}}]}],
       "children": [{"id": "shot", "name": "Shot", "components": [{"type": "engine::vcam::VirtualCamera", "priority": 99}]}]},
      {"id": "states", "name": "States", "components": [
        {"type": "engine::vcam::StateDrivenCamera", "defaultBlend": {"style": "Cut"},
         "instructions": [{"state": "Run", "camera": {"ref": "run", "component": "engine::vcam::VirtualCamera"}}],
         "defaultCamera": {"ref": "run", "component": "engine::vcam::VirtualCamera"}}],
       "children": [{"id": "run", "name": "RunShot", "components": [{"type": "engine::vcam::VirtualCamera"}]}]},
      {"id": "mix", "name": "Mix", "components": [{"type": "engine::vcam::MixingCamera", "weights": [1, 0.25]}]},
      {"id": "clear", "name": "Clear", "components": [{"type": "engine::vcam::ClearShot", "collideAgainst": 1}]}
    ])");
    const auto* brain = Find<vcam::Brain>("Main Camera");
    ASSERT_NE(brain, nullptr);
    EXPECT_FALSE(brain->ignoreTimeScale);
    EXPECT_EQ(brain->defaultBlend.style, vcam::BlendStyle::Custom);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.75f);
    // Asserted, not expected, because the next line indexes the second key.
    ASSERT_EQ(brain->defaultBlend.customCurve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(brain->defaultBlend.customCurve.keys()[1].inTangent, 2.0f);

    const auto* follow = Find<vcam::VirtualCamera>("Follow");
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->priority, 30);
    EXPECT_EQ(follow->Follow.Get(), &SceneObject::Find("Target")->transform());
    EXPECT_EQ(follow->LookAt.Get(), follow->Follow.Get());
    EXPECT_EQ(follow->followOffset, Vector3(0.0f, 5.0f, -8.0f));
    EXPECT_EQ(follow->damping, Vector3(0.0f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(follow->aimDamping, 0.25f);
    EXPECT_FLOAT_EQ(follow->lens.fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(follow->lens.nearClipPlane, 0.3f) << "lens fields not written keep their defaults";

    const auto* orbit = Find<vcam::FreeLook>("Orbit");
    ASSERT_NE(orbit, nullptr);
    EXPECT_FLOAT_EQ(orbit->topRig.height, 6.0f);
    // Only topRig is written, so 3 is the middle rig's default, untouched by the change to its
    // neighbour.
    EXPECT_FLOAT_EQ(orbit->middleRig.radius, 3.0f);
    EXPECT_FLOAT_EQ(orbit->xAxisValue, 30.0f);

    const auto* list = Find<vcam::BlendListCamera>("List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->instructions.size(), 1u);
    // The reference must lead to the very component on the child, found here by its path, and not
    // to a copy.
    EXPECT_EQ(list->instructions[0].camera.Get(), Find<vcam::VirtualCamera>("List/Shot"));
    EXPECT_EQ(list->instructions[0].blend.style, vcam::BlendStyle::HardOut);
    EXPECT_TRUE(list->loop);

    const auto* states = Find<vcam::StateDrivenCamera>("States");
    ASSERT_NE(states, nullptr);
    // at() throws on an empty list, so a failed load ends this test with an error instead of
    // reading past the end.
    EXPECT_EQ(states->instructions.at(0).state, "Run");
    EXPECT_EQ(states->defaultCamera.Get(), Find<vcam::VirtualCamera>("States/RunShot"));
    EXPECT_EQ(states->defaultBlend.style, vcam::BlendStyle::Cut);

    EXPECT_EQ(Find<vcam::MixingCamera>("Mix")->weights, (std::vector<float>{1.0f, 0.25f}));
    EXPECT_EQ(Find<vcam::ClearShot>("Clear")->collideAgainst, 1);
    // The child "Shot" has priority 99 against 30 for "Follow". If children of rigs took part in
    // the choice, "Shot" would win. The rigs themselves write no priority, so the check also needs
    // their default to stay below 30.
    EXPECT_EQ(vcam::VirtualCameraBase::HighestPriority(), follow) << "rig children stay out of the brain's choice";
}

TEST_F(VcamContent, UnknownBlendStyleNamesTheField) {
    // "Smooth" is no blend style. The one wrong value must give exactly one problem, whose text
    // names the field and offers valid styles such as EaseInOut.
    const auto problems = Load(R"([{"id": "cam", "components": [
        {"type": "engine::vcam::Brain", "defaultBlend": {"style": "Smooth"}}]}])");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("defaultBlend"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("EaseInOut"), std::string::npos) << "lists the styles: " << problems[0];
}

// Needs no scene, so it does without the fixture. The list is printed on failure to show which
// registrations are at fault.
TEST(VcamRegistry, TypesRegisterWithoutFaults) { EXPECT_TRUE(TypeRegistry::Problems().empty()) << ::testing::PrintToString(TypeRegistry::Problems()); }

}  // namespace
}  // namespace engine::contenttest
