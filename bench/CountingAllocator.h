// Counts every heap allocation of the process (operator new, and the physics library's own hooks),
// for benchmarks that must show none on a hot path.
// Include it from exactly one file of a benchmark binary: it replaces the global operator new and
// delete (every form, so no runtime's own version mixes with these).
#pragma once
// Every form below allocates with malloc and frees with free, so new and delete always match;
// GCC cannot see that through the replaced operators and warns at their inlined call sites.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> allocations{0};

/// While true, every counted allocation writes the call stack that made it to standard error (raw
/// addresses; `addr2line -f -C -e BINARY` names them), to find what allocates on a hot path.
inline std::atomic<bool> traceAllocations{false};

inline void Counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!traceAllocations.load(std::memory_order_relaxed)) return;
    traceAllocations.store(false);  // the stack walk must not trace itself
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char separator[] = "-- allocation\n";
    (void)!write(STDERR_FILENO, separator, sizeof separator - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    traceAllocations.store(true);
}

/// Allocations so far.
inline long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

/// The physics library allocates through hooks of its own, not operator new: counted as well (with
/// malloc and free, as its default hooks do, so blocks taken before these are installed free alike).
inline std::atomic<long long> physicsLibraryAllocations{0};
/// Of `AllocationCount()`, those the physics library made through its hooks (wherever it was called).
inline long long PhysicsLibraryAllocationCount() { return physicsLibraryAllocations.load(std::memory_order_relaxed); }
inline void* CountedPhysicsAlloc(std::size_t size) {
    physicsLibraryAllocations.fetch_add(1, std::memory_order_relaxed);
    Counted();
    return std::malloc(size ? size : 1);
}
inline void CountedPhysicsFree(void* p) { std::free(p); }
inline const bool physicsAllocationsCounted = (btAlignedAllocSetCustom(CountedPhysicsAlloc, CountedPhysicsFree), true);

/// Runs `body(i)` once per benchmark iteration (i counts from 0) and reports the heap allocations per
/// unit of work as the counter `counterName`; one iteration does `workPerIteration` units. Returns the
/// number of iterations run.
template <class Body>
long long TimeCountingAllocations(benchmark::State& state, const char* counterName, Body&& body,
                                  long long workPerIteration = 1) {
    const long long before = AllocationCount();
    long long iterations = 0;
    for (auto _ : state) body(iterations++);
    const double work = static_cast<double>((iterations ? iterations : 1) * workPerIteration);
    state.counters[counterName] = benchmark::Counter(static_cast<double>(AllocationCount() - before) / work);
    return iterations;
}

}  // namespace bench

void* operator new(std::size_t size) {
    bench::Counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::Counted();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
