/*
 * Builds a Bullet triangle mesh from either a named primitive or the designer's own lists.
 * ResolveMesh checks the source and fills resolvedVertices_ and resolvedTriangles_, and BuildShape
 * reads just those two. Awake resolves once, and the two setters resolve again before
 * ShapeChanged, because a rebuild would otherwise use the old mesh.
 */
#include "engine/physics/MeshCollider.h"

#include <array>

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// A triangle-mesh shape that owns its triangles.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    // Bullet keeps only a pointer to the triangles, so they must live as long as the shape. The
    // base is constructed before mesh_, so mesh.get() is read while the parameter still owns them.
    // The flag true asks for quantized bounds in the tree.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

struct Primitive {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

/// A quad from four corners, wound clockwise seen from its front.
Primitive Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) { return {{a, b, c, d}, {0, 1, 2, 0, 2, 3}}; }

Primitive Cube() {
    Primitive cube;
    const float h = 0.5f;
    // Corners 0 to 3 lie at -Z and 4 to 7 at +Z, in the same order around the square.
    cube.vertices = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    // Twelve triangles, two per face, each wound so that (second - first) x (third - first) points
    // outwards. For 0, 2, 1 that is (1, 1, 0) x (1, 0, 0) = (0, 0, -1), the -Z face.
    cube.triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                      3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return cube;
}

// Names match exactly, including case. For an unknown name the result is false and out stays as it
// was.
bool MakePrimitive(const std::string& name, Primitive& out) {
    if (name == "Plane") out = Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    else if (name == "Quad") out = Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    else if (name == "Cube") out = Cube();
    else return false;
    return true;
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles) {
    // A name left here would win over the new lists in ResolveMesh.
    primitive.clear();
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    ResolveMesh();
    ShapeChanged();
}

void MeshCollider::SetPrimitive(std::string name) {
    // The explicit lists are kept, so an empty name brings them back into use.
    primitive = std::move(name);
    ResolveMesh();
    ShapeChanged();
}

void MeshCollider::Awake() { ResolveMesh(); }

void MeshCollider::ResolveMesh() {
    // Cleared first, so that each early return on an error leaves an empty mesh and not the
    // previous one.
    resolvedVertices_.clear();
    resolvedTriangles_.clear();
    if (!primitive.empty()) {
        Primitive made;
        if (!MakePrimitive(primitive, made)) {
            Log::Error(Log::Format("{0}: MeshCollider primitive \"{1}\" is unknown (Plane, Quad or Cube)", name(), primitive));
            return;
        }
        resolvedVertices_ = std::move(made.vertices);
        resolvedTriangles_ = std::move(made.triangles);
        return;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error(Log::Format("{0}: MeshCollider triangles has {1} indices, not a multiple of 3", name(),
                               triangles.size()));
        return;
    }
    // BuildShape looks vertices up without a check of its own, so one bad index rejects the whole
    // mesh. An empty list passes and gives an empty shape.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || std::size_t(triangles[i]) >= vertices.size()) {
            Log::Error(Log::Format("{0}: MeshCollider triangles[{1}] = {2} names no vertex (there are {3})", name(), i,
                                   triangles[i], vertices.size()));
            return;
        }
    // These are copies: later edits to the public lists have no effect until the mesh is resolved
    // again.
    resolvedVertices_ = vertices;
    resolvedTriangles_ = triangles;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& s) const {
    // Stands in for a missing or rejected mesh, so the caller still gets a valid shape that
    // collides with nothing.
    if (resolvedTriangles_.empty()) return std::make_unique<btEmptyShape>();
    auto mesh = std::make_unique<btTriangleMesh>();
    // Scale goes into the vertices themselves, so the finished shape needs no scaling of its own.
    const auto scaled = [&](int index) {
        const Vector3& v = resolvedVertices_[std::size_t(index)];
        return btVector3(v.x * s.x, v.y * s.y, v.z * s.z);
    };
    for (std::size_t i = 0; i + 2 < resolvedTriangles_.size(); i += 3)
        mesh->addTriangle(scaled(resolvedTriangles_[i]), scaled(resolvedTriangles_[i + 1]), scaled(resolvedTriangles_[i + 2]));
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::MeshCollider) {
    type.Base<engine::Collider>();
    // Registered as plain fields, so setting them this way runs no check; ResolveMesh does that
    // later.
    type.Field("primitive", &engine::MeshCollider::primitive);
    type.Field("vertices", &engine::MeshCollider::vertices);
    type.Field("triangles", &engine::MeshCollider::triangles);
}
