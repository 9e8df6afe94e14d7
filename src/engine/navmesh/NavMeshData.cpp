/*
 * Turns one baked Detour tile into a mesh that can answer nearest-point queries, and converts it
 * to and from the base64 text that is stored. Both ways in, raw bytes and text, go through
 * TakeTile, which clears the old state, checks the bytes and builds the mesh and query. A refused
 * tile leaves the object empty with the reason in problem_. Queries walk the polygons in a box
 * around the point and keep the closest allowed one.
 */
#include "engine/navmesh/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/navmesh/internal/Base64.h"
#include "engine/navmesh/internal/SurfaceRegistry.h"
#include "engine/navmesh/internal/TileCheck.h"

namespace engine {

namespace {

/// Nearest-point queries never expand search nodes; Detour still wants a node pool.
constexpr int kQueryNodes = 16;

/// Keeps, among the polygons Detour finds in the search box, the nearest one of an allowed area.
class NearestAllowedPolygon final : public dtPolyQuery {
public:
    // Keeps the query by reference and the centre by pointer, so both must outlive this object.
    NearestAllowedPolygon(const dtNavMeshQuery& query, const float* center, std::uint32_t areaMask)
        : query_(query), center_(center), areaMask_(areaMask) {}

    // Detour may deliver polygons in several batches, so the best result is kept in members across
    // calls.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            const unsigned area = polys[i]->getArea();
            // The mask has 32 bits and a shift by 32 or more is undefined, so higher areas are
            // skipped first. With mask 8, only area 3 passes.
            if (area >= 32 || !((areaMask_ >> area) & 1u)) continue;
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float dx = closest[0] - center_[0], dy = closest[1] - center_[1], dz = closest[2] - center_[2];
            const float sqrDistance = dx * dx + dy * dy + dz * dz;
            if (found && sqrDistance >= bestSqrDistance) continue;
            found = true;
            bestSqrDistance = sqrDistance;
            bestArea = int(area);
            std::memcpy(best, closest, sizeof best);
        }
    }

    // The other results mean something only once this is true.
    bool found = false;
    float bestSqrDistance = 0;
    float best[3] = {};
    int bestArea = 0;

private:
    const dtNavMeshQuery& query_;
    const float* center_;
    std::uint32_t areaMask_;
};

}  // namespace

// Owns the mesh and the query that reads it; copying is deleted because two owners would free both
// twice. The query is freed first since it points into the mesh.
struct NavMeshData::Detour {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;

    Detour() = default;
    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMeshData::NavMeshData() = default;
// Surfaces that placed this data must not read it again.
NavMeshData::~NavMeshData() { navmesh::SurfaceRegistry::DataChanged(); }

bool NavMeshData::SetTile(std::vector<std::uint8_t> tile) {
    if (!TakeTile(tile)) return false;
    data_ = navmesh::EncodeBase64(tile);
    return true;
}

bool NavMeshData::TakeTile(const std::vector<std::uint8_t>& tile) {
    // Announced before the old mesh is released, and even when the new tile is then refused, since
    // the old data goes either way.
    navmesh::SurfaceRegistry::DataChanged();
    detour_.reset();
    data_.clear();
    localBounds_ = Bounds();
    problem_ = navmesh::CheckTile(tile);
    if (!problem_.empty()) return false;

    // Detour keeps the bytes and frees them with its own allocator when the mesh goes.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
    std::memcpy(bytes, tile.data(), tile.size());
    auto detour = std::make_unique<Detour>();
    if (dtStatusFailed(detour->mesh->init(bytes, int(tile.size()), DT_TILE_FREE_DATA))) {
        // A failed init does not take ownership, so the bytes are freed here. After it succeeds
        // the mesh owns them, and the later failure path must not free them.
        dtFree(bytes);
        problem_ = "Detour refused the tile";
        return false;
    }
    if (dtStatusFailed(detour->query->init(detour->mesh, kQueryNodes))) {
        problem_ = "Detour could not prepare queries on the tile";
        return false;
    }
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    localBounds_.SetMinMax(Vector3(header.bmin[0], header.bmin[1], header.bmin[2]),
                           Vector3(header.bmax[0], header.bmax[1], header.bmax[2]));
    // Published last, so a non-null detour_ has a working mesh and query.
    detour_ = std::move(detour);
    return true;
}

void NavMeshData::SetData(std::string data) {
    if (data.empty()) {
        // Used to clear the old tile; the reason it may leave is dropped, as having no data is not
        // an error.
        SetTile({});
        problem_.clear();
        return;
    }
    const auto tile = navmesh::DecodeBase64(data);
    if (!tile) {
        SetTile({});
        // Set after SetTile, which overwrites problem_.
        problem_ = "data is not base64 text";
    } else if (TakeTile(*tile)) {
        // Stored text is what baking wrote, so it is kept rather than encoded again.
        data_ = navmesh::IsCanonicalBase64(data) ? std::move(data) : navmesh::EncodeBase64(*tile);
        return;
    }
    Log::Error(Log::Format("NavMeshData \"{0}\": stored data refused: {1}", name(), problem_));
}

int NavMeshData::polygonCount() const {
    if (!detour_) return 0;
    const dtNavMesh& mesh = *detour_->mesh;
    return mesh.getTile(0)->header->polyCount;
}

bool NavMeshData::FindNearest(const Vector3& localPoint, float maxDistance, int areaMask, NavMeshDataHit& hit) const {
    // The negated comparison also rejects NaN.
    if (!detour_ || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    const float center[3] = {localPoint.x, localPoint.y, localPoint.z};
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    NearestAllowedPolygon nearest(*detour_->query, center, std::uint32_t(areaMask));
    detour_->query->queryPolygons(center, halfExtents, &detour_->filter, &nearest);
    // The search box reaches beyond the sphere: with maxDistance 2, a point offset by (2, 2, 0)
    // has squared distance 8, above 4, and is refused.
    if (!nearest.found || nearest.bestSqrDistance > maxDistance * maxDistance) return false;
    hit.point = Vector3(nearest.best[0], nearest.best[1], nearest.best[2]);
    hit.distance = std::sqrt(nearest.bestSqrDistance);
    hit.area = nearest.bestArea;
    return true;
}

std::vector<std::string> NavMeshData::Problems() const {
    if (problem_.empty()) return {};
    return {"data: " + problem_};
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::NavMeshData) {
    type.Base<engine::Asset>();
    type.Property("data", &engine::NavMeshData::data, &engine::NavMeshData::SetData);
}
