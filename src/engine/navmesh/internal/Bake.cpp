/*
 * Turns a triangle soup into the bytes of one Detour tile. BakeTile validates its input, derives a
 * Recast configuration, marks each triangle with an area code and hands over to BuildPolygons,
 * which runs the voxel stages. The resulting polygon and detail meshes are then packed by Detour.
 * Failures come back as an empty vector with the reason in problem, and intermediate Recast
 * objects are released by their smart pointers on every path out.
 */
#include "engine/navmesh/internal/Bake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/navmesh/NavMeshSettings.h"

namespace engine::navmesh {

namespace {

// The free function is a template argument, so the deleter holds no state and each Recast type is
// released by its own matching call.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

/// Largest voxel grid one surface bakes (about 680 × 680 units at the default voxel size): beyond it
/// the bake would take gigabytes.
constexpr std::int64_t kMaxVoxelColumns = std::int64_t(4096) * 4096;

/// Recast treats area code 0 as "not walkable", so area index i is carried as code i + 1.
unsigned char RecastAreaCode(std::uint8_t area) {
    // Area 0 becomes code 1 and area 3 becomes code 4, while kNotWalkable maps to Recast's null
    // area. BakeTile takes the 1 off again once polygons exist.
    return area == NavMeshSettings::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

rcConfig ConfigFor(const NavMeshSettings& s, const BakeGeometry& geometry) {
    rcConfig cfg{};
    cfg.cs = s.voxelSize;
    cfg.ch = s.voxelHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent in all three limits: height and radius up, climb down. With
    // voxels 0.5 high, a height of 1.8 needs 4 free voxels and a climb of 0.8 allows 1 step, so
    // voxel precision never grants more room than the settings do.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    // Recast wants this in voxels, so 12 world units at a voxel size of 0.25 become 48.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Both region limits count voxel cells, not world units: isolated regions below 4 cells are
    // dropped, and those below 400 are merged into a neighbour where possible.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    // The bounds come straight from the vertices, so the caller must already have ruled out empty
    // geometry and non-finite coordinates.
    rcCalcBounds(geometry.vertices.data(), int(geometry.vertices.size() / 3), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest floor
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

/// Recast's pipeline: voxelise, keep where the agent fits, erode by its radius, split into regions,
/// trace their outlines into polygons with a height detail mesh. Regions are cut by monotone
/// sweeps rather than a watershed over a distance field: several times faster on the long flat
/// grounds of a track (chunks are baked while a level runs), at the price of longer polygons,
/// which nearest-point queries and paths over open ground do not mind.
bool BuildPolygons(rcContext& context, const rcConfig& cfg, const BakeGeometry& geometry,
                   const std::vector<unsigned char>& codes, rcPolyMesh& polys, rcPolyMeshDetail& detail) {
    const int vertexCount = int(geometry.vertices.size() / 3);
    Heightfield solid(rcAllocHeightfield());
    // The codes travel with the triangles into the spans here, so slope and area marking must be
    // finished before this call.
    if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(), codes.data(),
                              int(codes.size()), *solid, cfg.walkableClimb))
        return false;
    // The order of the three filters matters. This one makes low obstacles walkable again when
    // they can be stepped onto, which would undo the verdicts of the ledge and headroom filters if
    // it ran after them.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);
    CompactHeightfield compact(rcAllocCompactHeightfield());
    ContourSet contours(rcAllocContourSet());
    // Each stage reads what the one before it wrote, and the chain stops at the first failure.
    // Erosion has to come before the regions are built, so that polygon edges already keep the
    // agent's radius away from walls and drops. The border size of 0 fits a surface baked as a
    // single tile.
    return rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
           (cfg.walkableRadius == 0 || rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) &&
           rcBuildRegionsMonotone(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
           rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
           rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, polys) &&
           rcBuildPolyMeshDetail(&context, polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, detail);
}

}  // namespace

void BakeGeometry::AddTriangle(const float* a, const float* b, const float* c, std::uint8_t area) {
    // Corners are not shared between triangles: each one appends three vertices of its own. With 4
    // triangles stored there are 12 vertices, so the fifth uses indices 12, 13 and 14.
    const int first = int(vertices.size() / 3);
    for (const float* corner : {a, b, c}) vertices.insert(vertices.end(), corner, corner + 3);
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    areas.push_back(area);
}

std::vector<std::uint8_t> BakeTile(const BakeGeometry& geometry, const NavMeshSettings& settings, std::string& problem) {
    problem.clear();
    if (geometry.triangleCount() == 0) {
        problem = "no geometry to bake";
        return {};
    }
    if (const auto faults = settings.Problems(); !faults.empty()) {
        problem = "NavMeshSettings " + faults.front();
        return {};
    }
    // Has to precede ConfigFor, where a NaN or infinity would spread into the bounds and from
    // there into the integer grid size.
    for (float coordinate : geometry.vertices)
        if (!std::isfinite(coordinate)) {
            problem = "the geometry has a vertex that is not a finite number";
            return {};
        }
    const rcConfig cfg = ConfigFor(settings, geometry);
    // Widened to 64 bits before multiplying, since a grid of 70000 by 70000 would overflow a
    // 32-bit int. Checked before any grid memory is allocated.
    if (std::int64_t(cfg.width) * cfg.height > kMaxVoxelColumns) {
        problem = "the geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                  " voxels, more than one surface can bake; split it or raise voxelSize";
        return {};
    }
    rcContext context(false);
    const int vertexCount = int(geometry.vertices.size() / 3);
    const int triangleCount = int(geometry.triangleCount());

    std::vector<unsigned char> codes(geometry.areas.size());
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = RecastAreaCode(geometry.areas[i]);
    // Resets the code of triangles steeper than the slope limit to the null area. Those facing
    // downwards go too, which is why the winding of the input matters. They still get voxelised,
    // so they keep blocking the space they occupy.
    rcClearUnwalkableTriangles(&context, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                               geometry.triangles.data(), triangleCount, codes.data());

    PolyMesh polys(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    const bool built = BuildPolygons(context, cfg, geometry, codes, *polys, *detail);
    if (!built) {
        problem = "Recast could not voxelise the geometry";
        return {};
    }
    // Recast can succeed and still leave no polygons, for instance when erosion eats a ledge
    // narrower than the agent, so this is reported apart from a failed build.
    if (polys->npolys == 0) {
        problem = "no walkable ground for the agent in the geometry";
        return {};
    }
    for (int i = 0; i < polys->npolys; ++i) {
        // Undoes the shift of RecastAreaCode, so the tile stores plain area indices.
        polys->areas[i] = static_cast<unsigned char>(polys->areas[i] - 1);
        // Detour's query filter skips polygons that have no flag in common with it, so each one
        // needs at least one bit set.
        polys->flags[i] = 1;
    }

    // The parameters only point into polys and detail, which therefore have to outlive
    // dtCreateNavMeshData.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's measures in world units, not the voxel counts held in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* tileBytes = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileBytes, &tileSize)) {
        problem = "Detour could not pack the polygons (too many vertices for one tile?)";
        return {};
    }
    // Copied out because the buffer belongs to Detour's allocator and must go back through dtFree.
    std::vector<std::uint8_t> tile(tileBytes, tileBytes + tileSize);
    dtFree(tileBytes);
    return tile;
}

}  // namespace engine::navmesh
