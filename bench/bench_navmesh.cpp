// Cost of nearest-point sampling on the navigation mesh of a chunked level.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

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

/// One 20 × 20 chunk of ground, baked once and shared by every chunk copy as stored data.
std::unique_ptr<engine::NavMeshData> BakeChunk() {
    engine::navmesh::BakeGeometry ground;
    const float half = kGroundWidth / 2;
    const float a[3] = {-half, 0, 0}, b[3] = {-half, 0, kChunkLength}, c[3] = {half, 0, kChunkLength},
                d[3] = {half, 0, 0};
    ground.AddTriangle(a, b, c, engine::NavMeshSettings::kWalkable);
    ground.AddTriangle(a, c, d, engine::NavMeshSettings::kWalkable);
    std::string problem;
    auto data = std::make_unique<engine::NavMeshData>();
    data->SetTile(engine::navmesh::BakeTile(ground, engine::NavMeshSettings(), problem));
    return data;
}

/// `SamplePosition` within 1 unit of random points over (and just beside) a 200 × 20 ground made of
/// ten chunk surfaces: median time per call, and heap allocations per call (must be 0).
void BM_SamplePositionChunkedGround(benchmark::State& state) {
    engine::Simulation sim;
    const auto chunk = BakeChunk();
    for (int i = 0; i < kChunks; ++i) {
        auto* object = engine::SceneObject::Create("Chunk");
        object->transform().SetPosition(engine::Vector3(0, 0, kChunkLength * float(i)));
        object->AddComponent<engine::NavMeshSurface>()->SetNavMeshData(chunk.get());
    }
    std::vector<engine::Vector3> points(1024);
    for (auto& p : points)
        p = engine::Vector3(engine::Random::Range(-11.0f, 11.0f), engine::Random::Range(-0.5f, 0.5f),
                            engine::Random::Range(0.0f, kChunkLength * kChunks));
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

}  // namespace
