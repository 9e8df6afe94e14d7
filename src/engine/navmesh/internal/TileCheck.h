#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::navmesh {

/// Why `tile` is not a navigation tile this build can read safely, or empty when it is one.
/// Detour trusts the counts and indices inside a tile completely, so stored data is checked here
/// before it ever reaches Detour: every section must fit in the bytes, every index must stay inside
/// its table.
std::string CheckTile(const std::vector<std::uint8_t>& tile);

}  // namespace engine::navmesh
