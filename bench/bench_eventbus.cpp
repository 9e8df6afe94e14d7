// Cost and heap traffic of invoking an event bus action.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "tarvo-tools/core/patterns/EventBus.h"


namespace {

using TarvoTools::Core::DesignPatterns::EventBus;

struct OnBenchEvent : EventBus::EventBusAction<> {};

/// A listener object, subscribed through a member function as game components are.
struct Counter {
    long long heard = 0;
    void Heard() { benchmark::DoNotOptimize(++heard); }
};

/// `Invoke` of the application hub's action with 10 member-function listeners.
void BM_EventBusActionInvoke10Listeners(benchmark::State& state) {
    OnBenchEvent& action = EventBus::Get<OnBenchEvent>();
    action.RemoveAllListener();
    Counter counters[10];
    for (Counter& counter : counters) action.AddListener(&counter, &Counter::Heard);
    action.Invoke();  // warm

    bench::TimeCountingAllocations(state, "allocs_per_invoke", [&](long long) { action.Invoke(); });
    action.RemoveAllListener();
}
BENCHMARK(BM_EventBusActionInvoke10Listeners)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
