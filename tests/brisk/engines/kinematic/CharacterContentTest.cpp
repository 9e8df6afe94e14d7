/*
 * Loads characters from scene text and checks that the loader connects what the text names:
 * physics body, collider, abilities and modules. Two small component types are registered first so
 * that the text can refer to them by name. The good scene is then run for a few frames to see the
 * loaded values at work, while the bad one only has to produce a load problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KinematicEngineFixture.h"
#include "brisk/engines/kinematic/BriskCharacterCapsule.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"

namespace KinematicTesting {

/// An ability and a module content can name.
class ContentAbility : public BriskEngines::BriskCharacters::Ability<BriskEngines::BriskCharacters::BriskCharacterCapsule> {
public:
    // The base class takes its stop type through the constructor, so a default-constructible
    // ability, as the loader needs, has to supply it here.
    ContentAbility()
        : Ability(BriskEngines::BriskCharacters::AbilityStopTypeAttribute{BriskEngines::BriskCharacters::AbilityManagementTypes::Manual}) {}
};

class ContentModule : public BriskEngines::BriskCharacters::Module<BriskEngines::BriskCharacters::BriskCharacterCapsule> {};

}  // namespace KinematicTesting

// Registration stands outside the namespace and spells the full type name, the same name the scene
// text uses.
ENGINE_REGISTER_TYPE(KinematicTesting::ContentAbility) { type.Base<BriskEngines::BriskCharacters::Ability<>>(); }
ENGINE_REGISTER_TYPE(KinematicTesting::ContentModule) { type.Base<BriskEngines::BriskCharacters::Module<>>(); }

namespace KinematicTesting {
namespace {

using BriskEngines::BriskCharacters::BriskCharacterCapsule;

// References go by object id, and "skills" is used before the child with that id appears. The
// ability and module entries also name a component, since that child holds both. Mask 1 has only
// bit 0 set, so the character collides with layer 0 alone. The default height of 1.5 differs from
// the collider's own height, which makes a later reset visible.
constexpr const char* HeroScene = R"([
  {"id": "hero", "layer": 8, "components": [
    {"type": "engine::Rigidbody"},
    {"type": "engine::CapsuleCollider", "center": [0, 1, 0]},
    {"type": "BriskEngines::BriskCharacters::BriskCharacterCapsule",
     "physicsBody": {"ref": "hero"}, "capsuleCollider": {"ref": "hero"},
     "collideLayerMask": 1, "characterLayer": 8, "defaultCapsuleHeight": 1.5,
     "abilities": [{"ref": "skills", "component": "KinematicTesting::ContentAbility"}],
     "modules": [{"ref": "skills", "component": "KinematicTesting::ContentModule"}]}],
   "children": [
    {"id": "skills", "components": [
      {"type": "KinematicTesting::ContentAbility", "abilityActiveAtStart": true},
      {"type": "KinematicTesting::ContentModule"}]}]}
])";

class CharacterContentTest : public KinematicEngineFixture {};

TEST_F(CharacterContentTest, ACharacterLoadedFromContentIsWiredToItsAbilitiesModulesAndColliders) {
    // Registration problems are collected globally, so only those that mention the engine's own
    // types fail this test.
    for (const std::string& problem : engine::TypeRegistry::Problems())
        EXPECT_EQ(problem.find("BriskEngines"), std::string::npos) << problem;
    CreateEngine();
    engine::Scene* scene = engine::SceneManager::CreateScene("Hero");
    const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, HeroScene, "hero.scene.json");
    // Stops here on a load problem, because the next line uses the result of Find without a check.
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    auto* character = engine::SceneObject::Find("hero")->GetComponent<BriskCharacterCapsule>();
    ASSERT_NE(character, nullptr);
    sim.RunFrames(2);
    EXPECT_EQ(character->CurrentLayer(), 8);
    EXPECT_TRUE(character->AbilityIsActive<ContentAbility>());
    ASSERT_NE(character->GetModule<ContentModule>(), nullptr);
    // The link must also run backwards: the module has to know the character that lists it.
    EXPECT_EQ(character->GetModule<ContentModule>()->BriskCharacter(), character);
    EXPECT_TRUE(character->physicsBody->isKinematic());
    // The resize is only requested here and is applied by the next step. The 1.5 read afterwards
    // can come only from the scene text.
    character->SetCapsuleDimensionsToDefault(0.0f);
    sim.RunFrames(1);
    EXPECT_NEAR(character->CapsuleHeight(), 1.5f, 1e-5f);
}

// A wrong enum name is returned as a problem that names the field. It is found while loading, so
// neither an engine nor a frame is needed.
TEST_F(CharacterContentTest, AnUnknownBodyTypeNameIsAContentError) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Bad");
    const std::vector<std::string> problems = engine::LoadSceneFromText(
        *scene, R"([{"id": "crate", "components": [{"type": "BriskEngines::BriskCharacters::BriskCharacterCapsule", "bodyType": "Dynamic"}]}])",
        "bad.scene.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("bodyType"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace KinematicTesting
