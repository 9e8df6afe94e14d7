#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class NavMeshSurface;
}

namespace engine::navmesh {

/// The surfaces that make up the navigation mesh now: enabled and active in the hierarchy.
class SurfaceRegistry {
public:
    static void Add(NavMeshSurface* surface);
    static void Remove(NavMeshSurface* surface);
    static const std::vector<NavMeshSurface*>& Live();

    /// Changes whenever any navigation data may have changed (a tile taken or dropped, a surface
    /// given other data or baked), so a surface's cached placement of its data knows to look again.
    static std::uint64_t DataVersion() { return dataVersion_; }
    static void DataChanged() { ++dataVersion_; }

private:
    static inline std::uint64_t dataVersion_ = 1;
};

}  // namespace engine::navmesh
