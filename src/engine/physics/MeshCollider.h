#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A static triangle mesh in the object's local space, scaled with it: either a procedural
/// primitive by name ("Plane": 10 × 10 in XZ facing up, "Quad": 1 × 1 in XY facing −Z, "Cube": 1 × 1 × 1)
/// or explicit vertices and triangles (three vertex indices per triangle). Meant for level ground
/// and walls: under a body it is not part of the body's shape but follows its transform, like a trigger.
class MeshCollider final : public Collider {
public:
    /// Designer fields; a primitive name wins over the lists.
    std::string primitive;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    /// Fields changed after the collider awoke take effect through these two.
    void SetPrimitive(std::string name);
    /// Replaces the mesh with the given triangles and rebuilds the shape.
    void SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles);
    /// The mesh in use, primitive resolved: what the shape and navigation baking read.
    const std::vector<Vector3>& meshVertices() const { return resolvedVertices_; }
    const std::vector<int>& meshTriangles() const { return resolvedTriangles_; }

    void Awake() override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) const override;

private:
    /// Resolves the primitive or checks the explicit triangles; a bad mesh is reported and left empty.
    void ResolveMesh();
    std::vector<Vector3> resolvedVertices_;
    std::vector<int> resolvedTriangles_;
};

}  // namespace engine
