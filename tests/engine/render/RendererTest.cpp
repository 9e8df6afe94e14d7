/*
 * Checks the boxes, mesh names and material colours a MeshRenderer gives back after each kind of
 * change. The fixture's Mesh makes an object carrying one renderer, and the tests then move,
 * re-parent or copy it and read the result straight back, with no frame run in between. World
 * boxes are compared with values worked out by hand. Where an error is expected, a LogCapture is
 * made before the call that logs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// The tolerance is absolute and per axis, enough for the rounding that rotations and matrix
// products leave on values of this size.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RendererTest : public ::testing::Test {
protected:
    // The object takes the mesh's name, which is how the unknown-mesh test can find "Capsule" in a
    // message about "Teapot".
    MeshRenderer* Mesh(const std::string& mesh) {
        auto* renderer = SceneObject::Create(mesh)->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        return renderer;
    }

    Simulation sim;
};

struct MeshCase {
    const char* mesh;
    Vector3 size;
};

class RendererMeshBounds : public RendererTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(RendererMeshBounds, FollowTheMeshAndTheObjectScale) {
    MeshRenderer* renderer = Mesh(GetParam().mesh);
    EXPECT_EQ(renderer->mesh(), GetParam().mesh);
    ExpectNear(renderer->bounds.size(), GetParam().size);
    renderer->transform().SetPosition({1.0f, 2.0f, 3.0f});
    renderer->transform().SetLocalScale({2.0f, 3.0f, 0.5f});
    const Bounds world = renderer->worldBounds();
    ExpectNear(world.center, {1.0f, 2.0f, 3.0f});
    // Without rotation the scale multiplies each side: the Capsule's 1, 2, 1 becomes 2, 6, 0.5,
    // and the Plane's height of 0 stays 0.
    ExpectNear(world.size(), GetParam().size * Vector3(2.0f, 3.0f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Meshes, RendererMeshBounds,
                         ::testing::Values(MeshCase{"Cube", {1.0f, 1.0f, 1.0f}}, MeshCase{"Sphere", {1.0f, 1.0f, 1.0f}},
                                           MeshCase{"Capsule", {1.0f, 2.0f, 1.0f}},
                                           MeshCase{"Cylinder", {1.0f, 2.0f, 1.0f}},
                                           MeshCase{"Cone", {1.0f, 1.0f, 1.0f}},
                                           MeshCase{"Plane", {10.0f, 0.0f, 10.0f}}),
                         [](const ::testing::TestParamInfo<MeshCase>& tested) { return std::string(tested.param.mesh); });

TEST_F(RendererTest, WorldBoundsEncloseARotatedBoxAndFollowTheParent) {
    MeshRenderer* cube = Mesh("Cube");
    cube->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    // A unit square turned by 45 degrees spans its diagonal, the square root of 2, in x and z; the
    // height along the turning axis stays 1.
    ExpectNear(cube->worldBounds().size(), {1.41421f, 1.0f, 1.41421f});

    Transform& parent = SceneObject::Create("Parent")->transform();
    parent.SetPosition({0.0f, 10.0f, 0.0f});
    parent.SetLocalScale({2.0f, 2.0f, 2.0f});
    // Passing false keeps the local values, so the parent's offset and scale now act on the cube.
    cube->transform().SetParent(&parent, false);
    cube->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    cube->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    const Bounds world = cube->worldBounds();
    // Local x 1 doubled by the parent's scale gives 2, and the parent's height of 10 is added.
    ExpectNear(world.center, {2.0f, 10.0f, 0.0f});
    ExpectNear(world.size(), {2.0f, 2.0f, 2.0f});
}

TEST_F(RendererTest, CachedWorldBoundsFollowEveryChangeOfPlacementOrBounds) {
    MeshRenderer* cube = Mesh("Cube");
    Transform& parent = SceneObject::Create("Parent")->transform();
    cube->transform().SetParent(&parent, false);
    ExpectNear(cube->worldBounds().center, {0.0f, 0.0f, 0.0f});  // now cached

    parent.SetPosition({0.0f, 5.0f, 0.0f});  // only the parent moves
    ExpectNear(cube->worldBounds().center, {0.0f, 5.0f, 0.0f});
    // Written straight into the field with no call to the renderer, so the cached box must notice
    // the new value by itself: extents of 2 are half sizes, hence 4.
    cube->bounds.extents = {2.0f, 2.0f, 2.0f};  // the local box changes, the placement does not
    ExpectNear(cube->worldBounds().size(), {4.0f, 4.0f, 4.0f});
    cube->transform().SetParent(nullptr, true);  // re-parented, same world placement
    ExpectNear(cube->worldBounds().center, {0.0f, 5.0f, 0.0f});
    // Without a parent the local position is the world position, and it replaces the 5 in y that
    // the re-parenting had kept.
    cube->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    ExpectNear(cube->worldBounds().center, {3.0f, 0.0f, 0.0f});
}

TEST_F(RendererTest, UnknownMeshIsReportedAndChangesNothing) {
    MeshRenderer* capsule = Mesh("Capsule");
    LogCapture log;
    capsule->SetMesh("Teapot");
    // The quotes in the pattern tie the count to the mesh name as the message prints it.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Teapot\""), 1u);
    EXPECT_TRUE(log.Contains("Capsule")) << "the message names the object";
    EXPECT_EQ(capsule->mesh(), "Capsule");
    ExpectNear(capsule->bounds.size(), {1.0f, 2.0f, 1.0f});
}

TEST_F(RendererTest, MaterialColoursAreSetReadAndAdded) {
    Material material;
    material.name = "Body";
    material.SetColor("_Color", Color::red());
    material.SetColor("_Color", Color::blue());
    material.SetColor("_EmissionColor", Color::green());
    ASSERT_EQ(material.colors.size(), 2u) << "setting a colour again replaces it";
    EXPECT_EQ(material.GetColor("_Color"), Color::blue());
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::green());

    LogCapture log;
    EXPECT_EQ(material.GetColor("_Tint"), Color::clear());
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Body\" has no colour property \"_Tint\""), 1u);
    // Asked after the failed read, so it also shows that GetColor added no entry.
    EXPECT_FALSE(material.HasColor("_Tint"));
}

TEST_F(RendererTest, EveryCopyOfARendererOwnsItsMaterials) {
    MeshRenderer* original = Mesh("Cube");
    // The second slot is the one written, so the copy must carry over both the count and the
    // contents.
    original->materials.resize(2);
    original->materials[1].SetColor("_Color", Color::white());
    auto* copy = Instantiate(original, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->materials.size(), 2u);
    copy->materials[1].SetColor("_Color", Color::red());
    EXPECT_EQ(original->materials[1].GetColor("_Color"), Color::white());
    EXPECT_EQ(copy->materials[1].GetColor("_Color"), Color::red());
}

}  // namespace
}  // namespace engine
