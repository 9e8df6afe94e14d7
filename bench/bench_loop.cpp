// Frame cost and heap traffic of the engine loop.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/loop/Simulation.h"


namespace {

/// A component with every per-frame hook, doing nothing: the cost is the loop's own.
struct Idle : engine::Behaviour {
    void Update() override { benchmark::ClobberMemory(); }
    void FixedUpdate() override {}
    void LateUpdate() override {}
};

void BuildIdleScene(int objects) {
    for (int i = 0; i < objects; ++i) {
        auto* o = engine::SceneObject::Create("Idle");
        o->AddComponent<Idle>();
        o->AddComponent<Idle>();
        o->AddComponent<Idle>();
    }
}

/// Times single frames of a warm simulation and reports heap allocations per frame.
void MeasureFrames(benchmark::State& state, engine::Simulation& sim) {
    const long long frames =
        bench::TimeCountingAllocations(state, "allocs_per_frame", [&](long long) { sim.RunFrames(1); });
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

/// Steady-state frames of 1,000 idle objects (3 components each): time per frame and heap
/// allocations per frame once warm (must be 0).
void BM_IdleSceneFrame(benchmark::State& state) {
    engine::Simulation sim;
    BuildIdleScene(static_cast<int>(state.range(0)));
    sim.RunFrames(120);  // warm: starts done, buffers grown
    MeasureFrames(state, sim);
}
BENCHMARK(BM_IdleSceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// Frames of an empty scene: the loop's fixed cost.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Simulation sim;
    sim.RunFrames(10);
    MeasureFrames(state, sim);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

}  // namespace
