#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app {

/// `convoy bake-navmesh [DIR]`: for every template whose root `engine::NavMeshSurface` names a
/// stored `navMeshData` asset, bakes the template's tree and writes that asset under
/// `resources/`, so copies placed at run time use the stored mesh instead of baking in play.
/// Lists what it wrote; returns 0, or 1 when a template could not be baked (each one named).
int RunBakeNavMesh(const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

/// For `convoy validate`: one line per template whose stored navigation mesh is missing or no
/// longer what its tree bakes to (the template changed since `bake-navmesh` ran).
std::vector<std::string> StaleNavMeshes(const std::filesystem::path& assets);

}  // namespace app
