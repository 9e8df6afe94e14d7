// Nearest-point search on a level-sized track against a brute-force dense search, and the heap
// traffic of the search once the tables are built (must be 0).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <algorithm>
#include <vector>

#include "../tests/engine/spline/SplineSamples.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/spline/Spline.h"

namespace {

constexpr int kQueries = 1024;
/// Dense search: one sample every 0.1 units along 10-unit segments.
constexpr int kDenseSamplesPerSegment = 100;

/// A 400-unit winding track of 41 control points, 10 units apart, and query points up to 4 units
/// beside it, all from the seeded shared generator.
struct TrackScene {
    engine::Simulation simulation;
    engine::Spline* spline = nullptr;
    std::vector<engine::Vector3> queries;

    TrackScene() {
        spline = engine::SceneObject::Create("Track")->AddComponent<engine::Spline>();
        spline->AppendControlPoints(engine::splinetest::WindingTrackPoints(41, 10.0f));
        for (int i = 0; i < kQueries; ++i) queries.push_back(engine::splinetest::RandomPointNear(*spline, 4.0f));
        benchmark::DoNotOptimize(spline->Length());  // builds the tables
    }

    /// Largest amount by which the fast answer is farther from a query than the dense one.
    float WorstExcessOverDense() const {
        float worst = 0.0f;
        for (const engine::Vector3& query : queries) {
            const float fast = engine::Vector3::Distance(spline->GetPosition(spline->NearestProgression(query)), query);
            const float dense = engine::Vector3::Distance(
                spline->GetPosition(engine::splinetest::DenseNearestProgression(*spline, query, kDenseSamplesPerSegment)),
                query);
            worst = std::max(worst, fast - dense);
        }
        return worst;
    }
};

/// One `NearestProgression` call (a convoy's physics step), with allocations per call.
void BM_NearestProgression(benchmark::State& state) {
    TrackScene scene;
    bench::TimeCountingAllocations(state, "allocs_per_query", [&](long long i) {
        benchmark::DoNotOptimize(scene.spline->NearestProgression(scene.queries[static_cast<std::size_t>(i % kQueries)]));
    });
    state.counters["length"] = scene.spline->Length();
    state.counters["worst_excess_over_dense"] = scene.WorstExcessOverDense();
}
BENCHMARK(BM_NearestProgression)->Unit(benchmark::kNanosecond)->Repetitions(10)->ReportAggregatesOnly(true);

/// The same query answered by sampling the whole track densely: the reference for the ratio.
void BM_NearestProgressionDenseReference(benchmark::State& state) {
    TrackScene scene;
    long long i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::splinetest::DenseNearestProgression(
            *scene.spline, scene.queries[static_cast<std::size_t>(i++ % kQueries)], kDenseSamplesPerSegment));
}
BENCHMARK(BM_NearestProgressionDenseReference)->Unit(benchmark::kNanosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
