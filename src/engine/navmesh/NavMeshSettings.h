#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

/// The project's navigation settings, read from the resource "NavMeshSettings": the named areas
/// (an area's index is its place in `areas`, at most 32 of them, so a mask has one bit per area) and
/// the agent every surface is baked for. Without that resource the built-in areas "Walkable" (0),
/// "Not Walkable" (1) and "Jump" (2) and the default agent apply.
class NavMeshSettings final : public Asset {
public:
    /// Largest number of areas: one bit each in a 32-bit area mask.
    static constexpr int kMaxAreas = 32;
    /// Index of the area geometry is baked as when nothing marks it otherwise.
    static constexpr int kWalkable = 0;
    /// Index of the area that carves geometry out of the mesh instead of adding to it.
    static constexpr int kNotWalkable = 1;

    std::vector<std::string> areas = {"Walkable", "Not Walkable", "Jump"};
    float agentRadius = 0.5f;      ///< walkable ground is eroded by this much from edges and walls
    float agentHeight = 2.0f;      ///< free height needed above walkable ground
    float agentClimb = 0.4f;       ///< highest step the agent walks up
    float agentSlope = 45.0f;      ///< steepest walkable slope, degrees
    float voxelSize = 1.0f / 6.0f; ///< horizontal bake resolution, world units
    float voxelHeight = 0.1f;      ///< vertical bake resolution, world units

    /// The index of the area called `name`, or −1 when there is none.
    int AreaIndex(std::string_view name) const;

    /// The settings in force: the "NavMeshSettings" resource of the open content, else the defaults.
    static const NavMeshSettings& Current();

    std::vector<std::string> Problems() const override;
};

}  // namespace engine
