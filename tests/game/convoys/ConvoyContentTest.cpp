/*
 * Checks that convoy content written as text arrives intact in the game's components. It first
 * goes from a vehicule template through the settings to an instantiated copy, then loads a level
 * scene with a convoy, an obstacle and an arrival. Along the way it covers written values,
 * defaults for fields left out, and references between objects. No frame is run, so everything
 * seen is the state right after creation.
 */
#include "ConvoyFixture.h"
#include "convoys/interactables/modules/Arrival.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"

namespace ConvoyTesting {
namespace {

using ConvoyContentTest = ConvoyFixture;

TEST_F(ConvoyContentTest, SettingsVehiculeTemplateAndLevelObjectsLoad) {
    EXPECT_TRUE(engine::TypeRegistry::Problems().empty()) << ::testing::PrintToString(engine::TypeRegistry::Problems());
    // The smiley's image and canvas group are two components of one object, so both references
    // share an id and differ only in the component type. explodeTransform points back at the
    // template's own root.
    content.WriteTemplate("vehicules/Truck", R"({"id": "truck", "name": "Truck", "components": [
        {"type": "Convoys::Vehicule", "lenght": 2.5, "maxSpeedFactor": 2, "interactableLayerMask": 512,
         "visualTransform": {"ref": "body"}, "explodeTransform": {"ref": "truck"},
         "explosionDurationRange": [1, 4], "randomRotationRange": [10, 20], "smileySprites": ["Happy", "Wink"],
         "smileyImage": {"ref": "smiley", "component": "engine::Image"},
         "smileyCanvasGoup": {"ref": "smiley", "component": "engine::CanvasGroup"},
         "smileyAlphaCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}],
      "children": [{"id": "body", "name": "Body"},
                   {"id": "smiley", "name": "Smiley", "rectTransform": {},
                    "components": [{"type": "engine::Image"}, {"type": "engine::CanvasGroup"}]}]})");
    // Comes after the template has been written, because the settings refer to it by path.
    const Games::Settings* settings = LoadSettings({"Truck"}, 4);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->Vehicules().size(), 1u);

    // The settings hold the template; the checks are made on a copy, as the game would use it.
    engine::SceneObject* copy = engine::Instantiate(settings->Vehicules()[0]);
    ASSERT_NE(copy, nullptr);
    const Vehicule* truck = copy->GetComponent<Vehicule>();
    ASSERT_NE(truck, nullptr);
    EXPECT_FLOAT_EQ(truck->Lenght(), 2.5f);
    EXPECT_FLOAT_EQ(truck->maxSpeedFactor, 2.0f);
    EXPECT_EQ(truck->interactableLayerMask, 512);
    // References inside a template must be carried over to the copy. Pointing at the template's
    // "Body" would be wrong, so the expected transform is looked up beneath the copy.
    EXPECT_EQ(truck->visualTransform.Get(), copy->transform().Find("Body"));
    EXPECT_FLOAT_EQ(truck->explosionDurationRange.min, 1.0f);
    EXPECT_FLOAT_EQ(truck->explosionDurationRange.max, 4.0f);
    EXPECT_FLOAT_EQ(truck->randomRotationRange.max, 20.0f);
    EXPECT_FLOAT_EQ(truck->randomEndRange.min, -10.0f) << "unwritten ranges keep their defaults";
    EXPECT_EQ(truck->smileySprites, (std::vector<std::string>{"Happy", "Wink"}));
    // The curve runs from 0 to 1, so halfway along it gives 0.5.
    EXPECT_FLOAT_EQ(truck->smileyAlphaCurve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(truck->explosionObjectScale.Evaluate(0.25f), 0.75f) << "default: linear from 1 to 0";
    ASSERT_NE(truck->smileyCanvasGoup.Get(), nullptr);
    // The template does not write the smiley as inactive, so it must have been switched off while
    // the copy was being created.
    EXPECT_FALSE(truck->smileyCanvasGoup->sceneObject().activeSelf()) << "the smiley waits for parking";

    engine::Scene* scene = engine::SceneManager::CreateScene("Level");
    // Ids have to be unique across the scene, while names need not be: the rock's and the
    // arrival's triggers are both called "Trigger", and only their ids keep the references apart.
    // A component may also refer to a neighbour on its own object, as the convoy and the rock do
    // with their bodies.
    const auto problems = engine::LoadSceneFromText(*scene, R"([
      {"id": "convoy", "name": "Convoy", "layer": 8, "components": [
        {"type": "engine::Rigidbody", "isKinematic": true},
        {"type": "Convoys::Convoy", "lifeStart": 7, "interactableRadius": 1.5, "interactableDelta": [0, 0, 1],
         "interactableLayerMask": 1024, "rigidbody": {"ref": "convoy", "component": "engine::Rigidbody"}}]},
      {"id": "rock", "name": "Rock", "components": [
        {"type": "engine::Rigidbody"}, {"type": "Convoys::Interactables::Interactable", "interactableTrigger": {"ref": "rockTrigger"}},
        {"type": "Convoys::Interactables::Modules::Obstacle", "usefullObject": true,
         "rigidbody": {"ref": "rock", "component": "engine::Rigidbody"}}],
       "children": [{"id": "rockTrigger", "name": "Trigger", "layer": 10,
                     "components": [{"type": "engine::SphereCollider", "isTrigger": true}]}]},
      {"id": "arrival", "name": "Arrival", "components": [
        {"type": "Convoys::Interactables::Interactable", "interactableTrigger": {"ref": "arrivalTrigger"}},
        {"type": "Convoys::Interactables::Modules::Arrival", "splines": [{"ref": "park", "component": "engine::Spline"}],
         "particleSystems": [{"ref": "confetti", "component": "engine::ParticleSystem"}]}],
       "children": [{"id": "arrivalTrigger", "name": "Trigger"},
                    {"id": "park", "name": "Park", "components": [{"type": "engine::Spline"}]},
                    {"id": "confetti", "name": "Confetti", "components": [{"type": "engine::ParticleSystem"}]}]}
    ])", "level.scene.json");
    // Stops here on any problem, since the lines below use the objects they find without checking
    // for null.
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    const Convoy* convoy = engine::SceneObject::Find("Convoy")->GetComponent<Convoy>();
    // The convoy has not been initialised, so this is still the 7 from the scene. Initialize would
    // take the start life from the settings, which is 4 here.
    EXPECT_EQ(convoy->LifeStart(), 7);
    EXPECT_FLOAT_EQ(convoy->interactableRadius, 1.5f);
    EXPECT_EQ(convoy->interactableDelta, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(convoy->interactableLayerMask, 1024);
    EXPECT_FLOAT_EQ(convoy->distanceBetweenVehicule, 0.25f);
    EXPECT_NE(convoy->rigidbody.Get(), nullptr);

    // The rock is read as an Obstacle, and its flag through the getter, which shows that the
    // written field is the one the game code sees.
    const Obstacle* rock = engine::SceneObject::Find("Rock")->GetComponent<Obstacle>();
    EXPECT_TRUE(rock->UsefullObject());
    EXPECT_NE(rock->GetInteractable(), nullptr) << "bound by its interactable when created";

    const auto* arrival = engine::SceneObject::Find("Arrival")->GetComponent<Convoys::Interactables::Modules::Arrival>();
    ASSERT_EQ(arrival->splines.size(), 1u);
    // The spline sits on a child that the text lists after the arrival's components, so a
    // reference to something not yet read must also be bound.
    EXPECT_NE(arrival->splines[0].Get(), nullptr);
    EXPECT_EQ(arrival->particleSystems.size(), 1u);
    // The scene writes no module list. The interactable must have filled it from the modules on
    // its own object, and the arrival is the only one there.
    EXPECT_EQ(arrival->GetInteractable()->interactableModules.size(), 1u);
}

}  // namespace
}  // namespace ConvoyTesting
