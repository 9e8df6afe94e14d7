/*
 * Breaks box and mesh colliders into triangles in the surface's frame and adds them to a
 * BakeGeometry. AppendColliderGeometry picks out solid, enabled colliders and passes each to
 * AppendBox or AppendMesh. Both end in AppendTriangle, which applies the placement and corrects
 * the winding. The winding must come out right because the bake tells floors from ceilings by it.
 */
#include "engine/navmesh/internal/ColliderGeometry.h"

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine::navmesh {

namespace {

void AppendTriangle(const Matrix4x4& toSurface, bool mirrored, Vector3 a, Vector3 b, Vector3 c, std::uint8_t area,
                    BakeGeometry& geometry) {
    if (mirrored) std::swap(b, c);  // a mirroring placement turns every face inside out
    const Vector3 corners[3] = {toSurface.MultiplyPoint3x4(a), toSurface.MultiplyPoint3x4(b),
                                toSurface.MultiplyPoint3x4(c)};
    const float flat[3][3] = {{corners[0].x, corners[0].y, corners[0].z},
                              {corners[1].x, corners[1].y, corners[1].z},
                              {corners[2].x, corners[2].y, corners[2].z}};
    geometry.AddTriangle(flat[0], flat[1], flat[2], area);
}

}  // namespace

void AppendBox(const Vector3& center, const Vector3& size, const Matrix4x4& toSurface, std::uint8_t area,
               BakeGeometry& geometry) {
    // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) mirrors, while
    // (-1, -1, 1) is a plain rotation.
    const bool mirrored = toSurface.determinant() < 0;
    const Vector3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // One face per axis and side. For size (2, 4, 6), axis 1 and side 1, the normal is (0,
            // 1, 0), u is 3 along z, v is 1 along x, and the face lies 2 above the centre.
            Vector3 normal = Vector3::zero(), u = Vector3::zero(), v = Vector3::zero();
            Vector3::ComponentAt(normal, axis) = side;
            Vector3::ComponentAt(u, (axis + 1) % 3) = Vector3::ComponentAt(half, (axis + 1) % 3);
            Vector3::ComponentAt(v, (axis + 2) % 3) = Vector3::ComponentAt(half, (axis + 2) % 3);
            const Vector3 faceCenter = center + normal * Vector3::ComponentAt(half, axis);
            std::array<Vector3, 4> quad = {faceCenter - u - v, faceCenter + u - v, faceCenter + u + v,
                                           faceCenter - u + v};
            // Going round by u then v winds the quad towards the positive axis, so faces on the
            // negative side come out reversed. Swapping two opposite corners turns them outwards.
            if (Vector3::Dot(Vector3::Cross(quad[1] - quad[0], quad[2] - quad[0]), normal) < 0)
                std::swap(quad[1], quad[3]);
            AppendTriangle(toSurface, mirrored, quad[0], quad[1], quad[2], area, geometry);
            AppendTriangle(toSurface, mirrored, quad[0], quad[2], quad[3], area, geometry);
        }
    }
}

void AppendMesh(std::span<const Vector3> vertices, std::span<const int> triangles, const Matrix4x4& toSurface,
                std::uint8_t area, BakeGeometry& geometry) {
    const bool mirrored = toSurface.determinant() < 0;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    auto valid = [&](int index) { return index >= 0 && std::size_t(index) < vertices.size(); };
    // One or two leftover indices at the end are ignored, so 8 indices give 2 triangles.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (valid(a) && valid(b) && valid(c))
            AppendTriangle(toSurface, mirrored, vertices[a], vertices[b], vertices[c], area, geometry);
    }
}

void AppendColliderGeometry(const Component& component, const Matrix4x4& toSurface, std::uint8_t area,
                            BakeGeometry& geometry) {
    const auto* collider = dynamic_cast<const Collider*>(&component);
    // A disabled collider is left out just like a trigger.
    if (!collider || collider->isTrigger() || !collider->enabled()) return;
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
        AppendBox(box->center(), box->size(), toSurface, area, geometry);
    else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider))
        AppendMesh(mesh->meshVertices(), mesh->meshTriangles(), toSurface, area, geometry);
}

}  // namespace engine::navmesh
