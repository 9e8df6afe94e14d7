// Cost of nearest-point sampling on the navigation mesh of a chunked level, beside the floor: Detour's
// own nearest-polygon query on the same tile bytes, with the same extents and filter.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/loop/Simulation.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/navmesh/internal/Bake.h"

namespace {

constexpr float kChunkLength = 20;
constexpr float kGroundWidth = 20;
constexpr int kChunks = 10;  // 200 units of track

/// The tile of one 20 × 20 chunk of ground.
std::vector<std::uint8_t> BakeChunkTile() {
    engine::navmesh::BakeGeometry ground;
    const float half = kGroundWidth / 2;
    const float a[3] = {-half, 0, 0}, b[3] = {-half, 0, kChunkLength}, c[3] = {half, 0, kChunkLength},
                d[3] = {half, 0, 0};
    ground.AddTriangle(a, b, c, engine::NavMeshSettings::kWalkable);
    ground.AddTriangle(a, c, d, engine::NavMeshSettings::kWalkable);
    std::string problem;
    return engine::navmesh::BakeTile(ground, engine::NavMeshSettings(), problem);
}

/// One chunk of ground, baked once and shared by every chunk copy as stored data.
std::unique_ptr<engine::NavMeshData> BakeChunk() {
    auto data = std::make_unique<engine::NavMeshData>();
    data->SetTile(BakeChunkTile());
    return data;
}

/// Ten chunk surfaces laid end to end along z, all on the same stored data.
void LayChunks(engine::NavMeshData& chunk) {
    for (int i = 0; i < kChunks; ++i) {
        auto* object = engine::SceneObject::Create("Chunk");
        object->transform().SetPosition(engine::Vector3(0, 0, kChunkLength * float(i)));
        object->AddComponent<engine::NavMeshSurface>()->SetNavMeshData(&chunk);
    }
}

/// Query points over (and just beside) the laid chunks, from the shared seeded generator.
std::vector<engine::Vector3> QueryPoints() {
    std::vector<engine::Vector3> points(1024);
    for (auto& p : points)
        p = engine::Vector3(engine::Random::Range(-11.0f, 11.0f), engine::Random::Range(-0.5f, 0.5f),
                            engine::Random::Range(0.0f, kChunkLength * kChunks));
    return points;
}

/// The same tile bytes handed to Detour directly, and the nearest point over the laid chunks the way
/// a caller of Detour alone would find it: for each chunk whose box is within reach, the point
/// moved into the chunk's frame and `findNearestPoly` with the same extents and default filter.
class RawDetourChunks {
public:
    explicit RawDetourChunks(const std::vector<std::uint8_t>& tile) {
        auto* bytes = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
        std::memcpy(bytes, tile.data(), tile.size());
        mesh_->init(bytes, int(tile.size()), DT_TILE_FREE_DATA);
        query_->init(mesh_, 16);
        const dtNavMesh& mesh = *mesh_;
        const dtMeshHeader& header = *mesh.getTile(0)->header;
        std::memcpy(bmin_, header.bmin, sizeof bmin_);
        std::memcpy(bmax_, header.bmax, sizeof bmax_);
    }
    RawDetourChunks(const RawDetourChunks&) = delete;
    RawDetourChunks& operator=(const RawDetourChunks&) = delete;
    ~RawDetourChunks() {
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
    }

    bool Nearest(const engine::Vector3& point, float reach, float* nearest) const {
        const float extents[3] = {reach, reach, reach};
        float best = reach * reach;
        bool found = false;
        for (int i = 0; i < kChunks; ++i) {
            const float local[3] = {point.x, point.y, point.z - kChunkLength * float(i)};
            float outside = 0;
            for (int axis = 0; axis < 3; ++axis) {
                const float d = std::max({bmin_[axis] - local[axis], 0.0f, local[axis] - bmax_[axis]});
                outside += d * d;
            }
            if (outside > best) continue;
            dtPolyRef ref = 0;
            float closest[3];
            if (dtStatusFailed(query_->findNearestPoly(local, extents, &filter_, &ref, closest)) || !ref) continue;
            const float dx = closest[0] - local[0], dy = closest[1] - local[1], dz = closest[2] - local[2];
            const float sqrDistance = dx * dx + dy * dy + dz * dz;
            if (sqrDistance > best || (found && sqrDistance == best)) continue;
            best = sqrDistance;
            found = true;
            nearest[0] = closest[0];
            nearest[1] = closest[1];
            nearest[2] = closest[2] + kChunkLength * float(i);
        }
        return found;
    }

private:
    dtNavMesh* mesh_ = dtAllocNavMesh();
    dtNavMeshQuery* query_ = dtAllocNavMeshQuery();
    dtQueryFilter filter_;
    float bmin_[3] = {}, bmax_[3] = {};
};

/// `SamplePosition` within 1 unit of random points over (and just beside) a 200 × 20 ground made of
/// ten chunk surfaces: median time per call, and heap allocations per call (must be 0).
void BM_SamplePositionChunkedGround(benchmark::State& state) {
    engine::Simulation sim;
    const auto chunk = BakeChunk();
    LayChunks(*chunk);
    const std::vector<engine::Vector3> points = QueryPoints();
    engine::NavMeshHit hit;
    long long found = 0;
    const long long calls = bench::TimeCountingAllocations(state, "allocs_per_call", [&](long long i) {
        found += engine::NavMesh::SamplePosition(points[static_cast<std::size_t>(i) % points.size()], hit, 1.0f,
                                                 engine::NavMesh::AllAreas);
        benchmark::DoNotOptimize(hit);
    });
    state.counters["found_ratio"] = benchmark::Counter(double(found) / double(calls));
}
BENCHMARK(BM_SamplePositionChunkedGround)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)  // the median of the repetitions is the figure
    ->ReportAggregatesOnly(true);

/// The floor of the benchmark above: Detour's own nearest query over the same chunks and points.
void BM_RawDetourNearestChunkedGround(benchmark::State& state) {
    engine::Simulation sim;
    const RawDetourChunks raw(BakeChunkTile());
    const std::vector<engine::Vector3> points = QueryPoints();
    long long found = 0, calls = 0;
    float nearest[3];
    for (auto _ : state) {
        found += raw.Nearest(points[static_cast<std::size_t>(calls++) % points.size()], 1.0f, nearest);
        benchmark::DoNotOptimize(nearest);
    }
    state.counters["found_ratio"] = benchmark::Counter(double(found) / double(calls ? calls : 1));
}
BENCHMARK(BM_RawDetourNearestChunkedGround)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

/// `SamplePosition` against the raw floor in one run: blocks of the 1024 query points alternate
/// between the two, so both see the same machine load. `ratio` is the median of the per-block
/// ratios; `ours_ns` and `raw_ns` are the medians of the per-call times; `agree` is the share of
/// points on which both find a point or both find none.
void BM_SamplePositionOverRawDetour(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Simulation sim;
    const std::vector<std::uint8_t> tile = BakeChunkTile();
    engine::NavMeshData chunk;
    chunk.SetTile(tile);
    LayChunks(chunk);
    const RawDetourChunks raw(tile);
    const std::vector<engine::Vector3> points = QueryPoints();
    std::vector<double> ours, floor, ratios;
    long long agree = 0, asked = 0;
    engine::NavMeshHit hit;
    float nearest[3];
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const auto& p : points) {
            engine::NavMesh::SamplePosition(p, hit, 1.0f, engine::NavMesh::AllAreas);
            benchmark::DoNotOptimize(hit);
        }
        const Clock::time_point middle = Clock::now();
        for (const auto& p : points) {
            raw.Nearest(p, 1.0f, nearest);
            benchmark::DoNotOptimize(nearest);
        }
        const Clock::time_point end = Clock::now();
        const double oursBlock = std::chrono::duration<double>(middle - start).count();
        const double rawBlock = std::chrono::duration<double>(end - middle).count();
        ours.push_back(oursBlock);
        floor.push_back(rawBlock);
        ratios.push_back(oursBlock / rawBlock);
    }
    for (const auto& p : points) {
        agree += engine::NavMesh::SamplePosition(p, hit, 1.0f, engine::NavMesh::AllAreas) == raw.Nearest(p, 1.0f, nearest);
        ++asked;
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    const double perCall = 1e9 / double(points.size());
    state.counters["ours_ns"] = median(ours) * perCall;
    state.counters["raw_ns"] = median(floor) * perCall;
    state.counters["ratio"] = median(ratios);
    state.counters["agree"] = double(agree) / double(asked);
}
BENCHMARK(BM_SamplePositionOverRawDetour)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
