/*
 * Gathers the collider triangles of a surface's object tree for the bake. CollectGeometry resolves
 * the default area, then Collector walks the tree depth first, passing the current area down and
 * appending to one shared BakeGeometry. The caller's problem string doubles as the stop signal.
 */
#include "engine/navmesh/internal/GeometryCollector.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMeshModifier.h"
#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/navmesh/internal/ColliderGeometry.h"

namespace engine::navmesh {

namespace {

class Collector {
public:
    Collector(const NavMeshSettings& settings, const Matrix4x4& surfaceFromWorld, std::string& problem)
        : settings_(settings), surfaceFromWorld_(surfaceFromWorld), problem_(problem) {}

    // Writes area only on success, so the caller's value survives an unknown name.
    bool AreaOf(const std::string& name, const SceneObject& where, std::uint8_t& area) {
        const int index = settings_.AreaIndex(name);
        if (index < 0) {
            problem_ = Log::Format("\"{0}\" names the unknown area \"{1}\"", where.name(), name);
            return false;
        }
        area = std::uint8_t(index);
        return true;
    }

    void Walk(const SceneObject& object, std::uint8_t area) {
        // An error anywhere ends the rest of the walk, and an inactive object takes its whole
        // subtree with it.
        if (!problem_.empty() || !object.activeInHierarchy()) return;
        if (const auto* modifier = object.GetComponent<NavMeshModifier>(); modifier && modifier->enabled()) {
            // Since area is a by-value parameter, the modifier's choice reaches this object and
            // its descendants but not its siblings. ignoreFromBuild drops the children as well.
            if (modifier->ignoreFromBuild || !AreaOf(modifier->area, object, area)) return;
        }
        const Matrix4x4 toSurface = surfaceFromWorld_ * object.transform().localToWorldMatrix();
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            AppendColliderGeometry(*object.GetComponentAt(i), toSurface, area, geometry);
        const Transform& transform = object.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) Walk(transform.GetChild(i)->sceneObject(), area);
    }

    BakeGeometry geometry;

private:
    const NavMeshSettings& settings_;
    Matrix4x4 surfaceFromWorld_;
    std::string& problem_;
};

}  // namespace

BakeGeometry CollectGeometry(const NavMeshSurface& surface, const NavMeshSettings& settings, std::string& problem) {
    problem.clear();
    const Transform& frame = surface.transform();
    // Built with unit scale, so the surface's own scale stays in toSurface and ends up in the
    // vertices.
    const Matrix4x4 surfaceFromWorld = Matrix4x4::TRS(frame.position(), frame.rotation(), Vector3::one()).inverse();
    Collector collector(settings, surfaceFromWorld, problem);
    std::uint8_t area = 0;
    if (collector.AreaOf(surface.defaultArea, surface.sceneObject(), area)) collector.Walk(surface.sceneObject(), area);
    // Throws away whatever was gathered before the error.
    if (!problem.empty()) return {};
    return std::move(collector.geometry);
}

}  // namespace engine::navmesh
