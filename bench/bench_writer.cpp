// The frame-side cost of what a won level writes (16 event lines and a progress save): handed to the
// file writer thread, against the same writes done in the frame (open, append and close per line; a
// temporary file, fsync and rename for the save), and the heap allocations of one hand-over.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"

namespace {

namespace fs = std::filesystem;

/// A folder of its own on the disk the game's data folder is on, removed afterwards.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("convoy-bench-writer-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

/// The lines of a won level: its completion, eight statistics, and the rest of the level's events.
std::array<std::string, 16> WinLines() {
    std::array<std::string, 16> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = R"({"category":"design","event_id":"PlayerProgress:ObjYesMoved:Level_0006:)" + std::to_string(i) +
                   R"(","value":)" + std::to_string(40 + i) + "}";
    return lines;
}

constexpr const char* save = R"({"level":6})";

/// Every write in the frame, as the game did it before the writer thread.
void BM_WinWritesInTheFrame(benchmark::State& state) {
    Folder folder;
    const auto lines = WinLines();
    for (auto _ : state) {
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(engine::FileSystem::AppendLines(folder.path / "analytics.jsonl", line + "\n"));
        benchmark::DoNotOptimize(engine::FileSystem::WriteAtomic(folder.path / "DefaultPlayerProgress.save", save));
    }
}
BENCHMARK(BM_WinWritesInTheFrame)->Unit(benchmark::kMicrosecond);

/// The same writes handed to the writer thread; only the hand-over is timed, the thread's writing of
/// each win is waited for outside the timing.
void BM_WinWritesHandedOver(benchmark::State& state) {
    Folder folder;
    const auto lines = WinLines();
    const fs::path analytics = folder.path / "analytics.jsonl";
    const fs::path progress = folder.path / "DefaultPlayerProgress.save";
    engine::FileWriter writer(std::make_unique<engine::DiskSink>());
    for (auto _ : state) {
        for (const std::string& line : lines) writer.AppendLine(analytics, line);
        writer.Replace(progress, save);
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
}
// A fixed count: the timed part is short and every iteration also waits for an fsync untimed.
BENCHMARK(BM_WinWritesHandedOver)->Unit(benchmark::kMicrosecond)->Iterations(2000);

/// A sink that writes nothing, so that every allocation counted is the hand-over's own.
class NullSink final : public engine::WriteSink {
public:
    std::string Replace(const fs::path&, std::string_view) override { return {}; }
    std::string Append(const fs::path&, std::string_view) override { return {}; }
    std::optional<engine::LogEntry> Repair(const fs::path&) override { return std::nullopt; }
};

/// Allocations of handing one win's writes over, once the writer's buffers are warm (counter
/// `allocs/handover`: should be 0).
void BM_WinHandOverAllocations(benchmark::State& state) {
    const auto lines = WinLines();
    const fs::path analytics = "/nowhere/analytics.jsonl";
    const fs::path progress = "/nowhere/DefaultPlayerProgress.save";
    engine::FileWriter writer(std::make_unique<NullSink>());
    const auto handOver = [&] {
        for (const std::string& line : lines) writer.AppendLine(analytics, line);
        writer.Replace(progress, save);
    };
    for (int warm = 0; warm < 3; ++warm) {
        handOver();
        writer.Flush();
    }
    long long allocations = 0;
    long long handOvers = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        handOver();
        allocations += bench::AllocationCount() - before;
        ++handOvers;
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
    }
    state.counters["allocs/handover"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(handOvers));
}
BENCHMARK(BM_WinHandOverAllocations)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
