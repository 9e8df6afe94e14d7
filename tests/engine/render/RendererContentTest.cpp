/*
 * Loads renderers, materials and lights from scene JSON and compares the resulting components with
 * the text. Fields left out of the JSON show their defaults, and a mesh name that does not exist
 * shows the fallback. The local bounds of a mesh renderer come from its mesh, while those of a
 * plain renderer are read from the JSON.
 */
#include "../content/ContentTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine::contenttest {
namespace {

using RendererContent = ContentTest;

TEST_F(RendererContent, MeshRenderersMaterialsAndLightsLoadFromScenes) {
    LoadClean(R"([
        {"id": "zombie", "name": "Zombie", "transform": {"scale": [2, 2, 2]}, "components": [
            {"type": "engine::MeshRenderer", "mesh": "Capsule", "materials": [
                {"name": "Skin", "colors": [{"name": "_Color", "value": "#00FF00"}]},
                {"name": "Clothes"}]}]},
        {"id": "box", "name": "Box", "components": [
            {"type": "engine::Renderer", "enabled": false,
             "bounds": {"center": [0, 1, 0], "extents": [2, 1, 3]}}]},
        {"id": "sun", "name": "Sun", "components": [
            {"type": "engine::Light", "color": [1, 0.9, 0.8], "intensity": 1.5}]},
        {"id": "lamp", "name": "Lamp", "components": [{"type": "engine::Light", "lightType": "Point"}]}])");
    const MeshRenderer* zombie = Find<MeshRenderer>("Zombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->mesh(), "Capsule");
    // The JSON gives no bounds here: 1 × 2 × 1 follows from the capsule mesh. The object's scale
    // of 2 enters only in worldBounds, giving 2 × 4 × 2.
    EXPECT_EQ(zombie->bounds.size(), Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(zombie->worldBounds().size(), Vector3(2.0f, 4.0f, 2.0f));
    ASSERT_EQ(zombie->materials.size(), 2u);
    EXPECT_EQ(zombie->materials[0].GetColor("_Color"), Color::green());
    EXPECT_TRUE(zombie->materials[1].colors.empty());

    const Renderer* box = Find<Renderer>("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(box->bounds.center, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(box->bounds.extents, Vector3(2.0f, 1.0f, 3.0f));

    const Light* sun = Find<Light>("Sun");
    ASSERT_NE(sun, nullptr);
    // The sun has no lightType in its JSON, so this is the default.
    EXPECT_EQ(sun->lightType, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    EXPECT_EQ(sun->color, Color(1.0f, 0.9f, 0.8f));
    EXPECT_EQ(Find<Light>("Lamp")->lightType, LightType::Point);
}

TEST_F(RendererContent, AnUnknownMeshNameFailsNothingButIsReported) {
    // Has to exist before the load, since the error is logged while the scene is being read.
    LogCapture log;
    LoadClean(R"([{"id": "a", "name": "A", "components": [{"type": "engine::MeshRenderer", "mesh": "Teapot"}]}])");
    EXPECT_EQ(log.Count(LogLevel::Error, "no procedural mesh \"Teapot\""), 1u);
    // The rejected name leaves the renderer with its default mesh.
    EXPECT_EQ(Find<MeshRenderer>("A")->mesh(), "Cube");
}

}  // namespace
}  // namespace engine::contenttest
