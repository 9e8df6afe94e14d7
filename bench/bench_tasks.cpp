// Cost of the task queue: a long run of default steps, and many waits polled once per frame.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "brisk/tasks/TaskQueue.h"
#include "engine/loop/Simulation.h"
#include "engine/routines/Routines.h"


namespace {

constexpr int kDefaultSteps = 10000;
constexpr int kWaits = 1000;

/// A queue of 10,000 default steps run by `Start`: time per step (building the queue is not timed).
void BM_DefaultSteps(benchmark::State& state) {
    engine::Simulation simulation;
    long long counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto queue = BriskKit::TaskQueue::Create();
        for (int i = 0; i < kDefaultSteps; ++i) queue->AddTask([&counter] { ++counter; });
        state.ResumeTiming();
        queue->Start();
        state.PauseTiming();
        queue.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(counter);
    state.counters["seconds_per_step"] =
        benchmark::Counter(kDefaultSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DefaultSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

/// 1,000 dropped queues each waiting on a wait step, polled by the routine segment once per frame:
/// cost per poll and heap allocations per poll (must be 0).
template <bool timeWait>
void BM_WaitPolls(benchmark::State& state) {
    engine::Simulation simulation;
    for (int i = 0; i < kWaits; ++i) {
        auto queue = BriskKit::TaskQueue::Create();
        if constexpr (timeWait) queue->AddWait(1e9f);
        else queue->AddWaitCondition([] { return false; });
        queue->Start();
    }
    engine::Routines::Tick(1.0 / 60.0, 1.0 / 60.0);  // warm
    bench::TimeCountingAllocations(
        state, "allocs_per_poll", [](long long) { engine::Routines::Tick(1.0 / 60.0, 1.0 / 60.0); }, kWaits);
    state.counters["seconds_per_poll"] =
        benchmark::Counter(kWaits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitPolls<true>)->Name("BM_WaitTimePolls")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaitPolls<false>)->Name("BM_WaitConditionPolls")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
