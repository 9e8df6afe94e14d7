// The whole game, headless, on the shipped content, played by the autoplay bot: simulation speed of
// a full level, the cost and heap traffic of a frame in play, and the time from a level's unload to
// the next level's intro.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "GameBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/LevelResults.h"
#include "app/LevelTrial.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/physics/PhysicsWorld.h"
#include "levels/LevelSceneDefault.h"
#include "track/Chunk.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

using bench::Assets;
using bench::Percentile;
using bench::Seconds;

/// Whether the running level's own chunk is in the track (it is woken at the tap that starts play).
bool LevelChunkAppended() {
    const auto* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    const auto* chunk = level ? level->preparedLevelChunk.Get() : nullptr;
    return chunk && chunk->sceneObject().activeSelf();
}

bool InIntro() {
    const auto* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    return level && dynamic_cast<const Levels::LevelSceneDefault::Intro*>(level->CurrentState());
}

/// A headless game on a fresh data directory, the bot playing, the physics step timed apart.
class Session {
public:
    explicit Session(app::Autoplay::Style style = app::Autoplay::Style::Steers) : bot_(style) {
        logSink_ = engine::Log::AddSink([](const engine::LogEntry& e) {
            if (e.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", e.message.c_str());
        });
        data_ = fs::temp_directory_path() / ("convoy-bench-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        app::PrepareRun({data_});
        error_ = app::Boot(Assets());
        // Booting starts the class-wide events afresh: listen only after it.
        results_ = std::make_unique<app::LevelResults>();
        loop_.SetPhysicsStep([this](float step) {
            const Clock::time_point start = Clock::now();
            const long long allocationsBefore = bench::AllocationCount();
            engine::PhysicsWorld::Step(step);
            physicsAllocations_ += bench::AllocationCount() - allocationsBefore;
            physicsSeconds_ += Seconds(Clock::now() - start);
        });
    }
    ~Session() {
        app::Shutdown();
        engine::Log::RemoveSink(logSink_);
        fs::remove_all(data_);
    }

    const std::string& error() const { return error_; }
    void Frame() {
        bot_.Step();
        loop_.RunFrame();
    }
    /// Runs frames until `done()` or `limit` frames; false at the limit.
    template <class Done>
    bool RunUntil(Done done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool InPlay() const { return bench::InPlay(); }

    const app::LevelResults& results() const { return *results_; }
    const engine::Loop& loop() const { return loop_; }
    double physicsSeconds() const { return physicsSeconds_; }
    /// Heap allocations made inside the physics world's steps so far.
    long long physicsAllocations() const { return physicsAllocations_; }

private:
    int logSink_ = 0;
    fs::path data_;
    std::string error_;
    std::unique_ptr<app::LevelResults> results_;
    app::Autoplay bot_;
    engine::Loop loop_{engine::Loop::Settings{true, 1.0 / 60.0}};
    double physicsSeconds_ = 0.0;
    long long physicsAllocations_ = 0;
};

/// One full level from boot to its unload, five times: the median of simulated seconds per wall
/// second, and of the share of the wall time spent in the physics world's step.
void BM_FullLevelAutoplay(benchmark::State& state) {
    std::vector<double> speeds, physicsShares;
    for (auto _ : state) {
        Session session;
        if (!session.error().empty()) return state.SkipWithError(session.error().c_str());
        const Clock::time_point start = Clock::now();
        const bool finished = session.RunUntil([&] { return session.results().unloaded() >= 1; });
        const double wall = Seconds(Clock::now() - start);
        if (!finished) return state.SkipWithError("the level did not finish");
        speeds.push_back(session.loop().simulatedSeconds() / wall);
        physicsShares.push_back(session.physicsSeconds() / wall);
        state.counters["won"] = session.results().won();
        state.counters["frames"] = static_cast<double>(session.loop().framesRun());
    }
    state.counters["median_simulated_per_wall"] = Percentile(speeds, 0.5);
    state.counters["median_physics_share"] = Percentile(physicsShares, 0.5);
}
BENCHMARK(BM_FullLevelAutoplay)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The shipped levels in a row, each from its load to its unload: simulated seconds per wall
/// second of each level (the later ones hold more obstacles and zombies), and of the whole run, with
/// the share of the wall time spent from each unload to the next intro (scene loads, first track).
void BM_ShippedLevelsAutoplay(benchmark::State& state) {
    const int levels = app::ShippedLevelCount(Assets());
    for (auto _ : state) {
        Session session;
        if (!session.error().empty()) return state.SkipWithError(session.error().c_str());
        double loading = 0.0;
        bool inLoad = true;  // from the boot, then from each unload, to the next intro
        const Clock::time_point start = Clock::now();
        for (int level = 1; level <= levels; ++level) {
            const Clock::time_point levelStart = Clock::now();
            const double simulatedBefore = session.loop().simulatedSeconds();
            for (int i = 0; session.results().unloaded() < level; ++i) {
                if (i == 20000) return state.SkipWithError("a level did not finish");
                inLoad = inLoad && !InIntro();
                const Clock::time_point frameStart = Clock::now();
                session.Frame();
                if (inLoad) loading += Seconds(Clock::now() - frameStart);
            }
            inLoad = true;
            state.counters["level" + std::to_string(level) + "_simulated_per_wall"] =
                (session.loop().simulatedSeconds() - simulatedBefore) / Seconds(Clock::now() - levelStart);
        }
        state.counters["won"] = session.results().won();
        state.counters["simulated_per_wall"] = session.loop().simulatedSeconds() / Seconds(Clock::now() - start);
        state.counters["physics_share"] = session.physicsSeconds() / Seconds(Clock::now() - start);
        state.counters["load_share"] = loading / Seconds(Clock::now() - start);
    }
}
BENCHMARK(BM_ShippedLevelsAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Every frame of the shipped levels in a row, each level from the end of its first second (its load
/// and first stretch of track are behind it) to the start of its unload, the frame where it is won
/// or lost and its result screen included: per level the longest frame, the 99th percentile, the
/// frame that ends the level, and the heap allocations of all those frames (`_allocs`; `_phys_allocs`
/// of them made inside the physics world's steps, `_bullet_allocs` by the physics library wherever it
/// was called, the tap's registration of the woken chunk included) and of that one; the
/// same two for the tap that starts play (`_tap_us`, `_tap_allocs`, the frame that appends the
/// level's own chunk). When
/// allocations are traced, each frame's stacks follow a line "-- frame LEVEL INDEX", and the frame
/// that ends a level is followed by "-- that frame ended level LEVEL".
///
/// `levels` levels are played, by a bot of `style`: one that only taps loses every level and plays
/// the same level again, so its "levels" are attempts at the first one.
void MeasureLevelFrames(benchmark::State& state, app::Autoplay::Style style, int levels) {
    constexpr double firstSecond = 1.0;
    const bool trace = std::getenv("CONVOY_BENCH_TRACE_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        Session session(style);
        if (!session.error().empty()) return state.SkipWithError(session.error().c_str());
        std::vector<double> frames;
        frames.reserve(8192);
        double worst = 0.0;
        for (int level = 1; level <= levels; ++level) {
            const double levelStart = session.loop().simulatedSeconds();
            if (!session.RunUntil([&] { return session.loop().simulatedSeconds() - levelStart >= firstSecond; }))
                return state.SkipWithError("a level did not get past its first second");
            frames.clear();
            long long allocations = 0, endAllocations = 0, tapAllocations = 0;
            const long long physicsAllocationsBefore = session.physicsAllocations();
            const long long libraryAllocationsBefore = bench::PhysicsLibraryAllocationCount();
            double endFrame = 0.0, tapFrame = 0.0;
            for (int i = 0; session.results().unloaded() < level; ++i) {
                if (i == 20000) return state.SkipWithError("a level did not finish");
                const int played = session.results().played();
                const bool tapped = LevelChunkAppended();
                const long long before = bench::AllocationCount();
                if (trace) std::fprintf(stderr, "-- frame %d %d\n", level, i);
                const Clock::time_point start = Clock::now();
                bench::traceAllocations = trace;
                session.Frame();
                bench::traceAllocations = false;
                const double seconds = Seconds(Clock::now() - start);
                const long long frameAllocations = bench::AllocationCount() - before;
                allocations += frameAllocations;
                frames.push_back(seconds);
                if (session.results().played() != played) {
                    if (trace) std::fprintf(stderr, "-- that frame ended level %d\n", level);
                    endFrame = seconds;
                    endAllocations = frameAllocations;
                }
                if (!tapped && LevelChunkAppended()) {
                    tapFrame = seconds;
                    tapAllocations = frameAllocations;
                }
            }
            const std::string name = "level" + std::to_string(level);
            const double longest = *std::max_element(frames.begin(), frames.end());
            worst = std::max(worst, longest);
            state.counters[name + "_max_us"] = longest * 1e6;
            state.counters[name + "_p99_us"] = Percentile(frames, 0.99) * 1e6;
            state.counters[name + "_end_us"] = endFrame * 1e6;
            state.counters[name + "_allocs"] = static_cast<double>(allocations);
            state.counters[name + "_phys_allocs"] =
                static_cast<double>(session.physicsAllocations() - physicsAllocationsBefore);
            state.counters[name + "_bullet_allocs"] =
                static_cast<double>(bench::PhysicsLibraryAllocationCount() - libraryAllocationsBefore);
            state.counters[name + "_end_allocs"] = static_cast<double>(endAllocations);
            state.counters[name + "_tap_us"] = tapFrame * 1e6;
            state.counters[name + "_tap_allocs"] = static_cast<double>(tapAllocations);
        }
        state.counters["max_us"] = worst * 1e6;
    }
}

void BM_ShippedLevelFrames(benchmark::State& state) {
    MeasureLevelFrames(state, app::Autoplay::Style::Steers, app::ShippedLevelCount(Assets()));
}
BENCHMARK(BM_ShippedLevelFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same figures for levels that are lost: a player who taps the start screen and never steers,
/// over four attempts at the first level (the session's first loss, then warm ones).
void BM_LostLevelFrames(benchmark::State& state) { MeasureLevelFrames(state, app::Autoplay::Style::TapsOnly, 4); }
BENCHMARK(BM_LostLevelFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

/// How hard level `state.range(0)` (zero-based) of the first pass is, over the seeds 1 to 10: how
/// often the bot wins it and with how many vehicles left, and how long a player who taps to start
/// and never steers lasts. Not a speed figure: run it with `--benchmark_counters_tabular=true` to
/// read the difficulty table of docs/content-design.md, one row a level.
void BM_LevelDifficulty(benchmark::State& state) {
    constexpr int seeds = 10;
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int wins = 0, lifeSum = 0, lifeMin = 1 << 30, passiveLosses = 0;
        double passiveSeconds = 0.0, passiveMin = 1e30;
        std::string level, lives, idleTimes;
        for (int seed = 1; seed <= seeds; ++seed) {
            const app::LevelTrialResult bot = app::PlayLevelTrial(Assets(), index, seed, app::TrialPlayer::Bot);
            const app::LevelTrialResult idle = app::PlayLevelTrial(Assets(), index, seed, app::TrialPlayer::Passive);
            if (!bot.error.empty()) return state.SkipWithError(bot.error.c_str());
            wins += bot.won ? 1 : 0;
            lifeSum += bot.lifeLeft;
            lifeMin = std::min(lifeMin, bot.lifeLeft);
            passiveLosses += idle.lost ? 1 : 0;
            passiveSeconds += idle.playSeconds;
            passiveMin = std::min(passiveMin, idle.playSeconds);
            level = bot.level;
            lives += std::to_string(bot.lifeLeft);
            char idleTime[16];
            std::snprintf(idleTime, sizeof idleTime, " %.1f", idle.playSeconds);
            idleTimes += idleTime;
        }
        state.SetLabel(level + " bot lives by seed " + lives + ", idle seconds by seed" + idleTimes);
        state.counters["bot_wins"] = wins;
        state.counters["bot_life_mean"] = static_cast<double>(lifeSum) / seeds;
        state.counters["bot_life_min"] = lifeMin;
        state.counters["idle_losses"] = passiveLosses;
        state.counters["idle_seconds_mean"] = passiveSeconds / seeds;
        state.counters["idle_seconds_min"] = passiveMin;
    }
}
BENCHMARK(BM_LevelDifficulty)
    ->Apply([](benchmark::internal::Benchmark* b) { b->DenseRange(0, app::ShippedLevelCount(Assets()) - 1); })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Frames in play, warm (two seconds after the tap): median and 90th percentile cost, heap
/// allocations per frame, and the physics step's share.
void BM_PlayFrame(benchmark::State& state) {
    Session session;
    if (!session.error().empty()) return state.SkipWithError(session.error().c_str());
    if (!session.RunUntil([&] { return session.InPlay(); })) return state.SkipWithError("play never started");
    for (int i = 0; i < 600; ++i) session.Frame();  // ten seconds: the decor strip has its spares

    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    long long allocations = 0;
    long long measured = 0;
    const double physicsBefore = session.physicsSeconds();
    double wall = 0.0;
    for (auto _ : state) {
        if (!session.InPlay()) continue;  // the level ended: the frames after are not play
        const long long before = bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        session.Frame();
        const double seconds = Seconds(Clock::now() - start);
        allocations += bench::AllocationCount() - before;
        frames.push_back(seconds);
        wall += seconds;
        ++measured;
    }
    state.counters["frames_in_play"] = static_cast<double>(measured);
    state.counters["median_us"] = Percentile(frames, 0.5) * 1e6;
    state.counters["p90_us"] = Percentile(frames, 0.9) * 1e6;
    state.counters["allocs_per_frame"] = measured ? static_cast<double>(allocations) / static_cast<double>(measured) : 0.0;
    state.counters["physics_share"] = wall > 0.0 ? (session.physicsSeconds() - physicsBefore) / wall : 0.0;
}
BENCHMARK(BM_PlayFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);

/// From a level's unload to the next level's intro (scene unload and load, adoption, the first
/// stretch of track and its navigation ground), in wall time, over several levels: median and the
/// longest frame of that stretch.
void BM_LevelLoadToIntro(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        if (!session.error().empty()) return state.SkipWithError(session.error().c_str());
        std::vector<double> loads, longestFrames;
        for (int level = 0; level < 5; ++level) {
            const int unloaded = session.results().unloaded();
            if (!session.RunUntil([&] { return session.results().unloaded() > unloaded; }))
                return state.SkipWithError("a level did not finish");
            double load = 0.0, longest = 0.0;
            while (!InIntro()) {
                const Clock::time_point start = Clock::now();
                session.Frame();
                const double seconds = Seconds(Clock::now() - start);
                load += seconds;
                longest = std::max(longest, seconds);
                if (load > 10.0) return state.SkipWithError("the next intro never started");
            }
            loads.push_back(load);
            longestFrames.push_back(longest);
        }
        state.counters["median_ms"] = Percentile(loads, 0.5) * 1e3;
        state.counters["longest_frame_ms"] = Percentile(longestFrames, 0.5) * 1e3;
    }
}
BENCHMARK(BM_LevelLoadToIntro)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
