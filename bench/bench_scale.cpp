// Cost of a frame of play as a level's content grows: the headless game on the shipped content, the
// bot playing, with every obstacle and zombie of the level's chunk copied so that the chunk holds
// `factor` times as many, spread along it. Copies are made by the benchmark at each start of play
// (the shipped content is not changed) and go with the level.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "GameBench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "levels/LevelSceneDefault.h"
#include "saves/PlayerProgress.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using Levels::LevelSceneDefault;
using Obstacle = Convoys::Interactables::Modules::Obstacle;

using bench::Assets;
using bench::Percentile;
using bench::Seconds;

/// Copies every obstacle and zombie of the running level `factor − 1` more times beside its own
/// parent, on the same ground as the originals: each copy is moved along the track by a share of the
/// stretch the originals span (wrapped within it) and sideways within the fences, to the first such
/// place at least `kSpacing` from every object already there, so copies do not start inside each
/// other. Returns the number of objects made.
int MultiplyObstacles(int factor) {
    constexpr float kSpacing = 1.8f;
    constexpr float kHalfWidth = 6.0f;
    if (factor <= 1) return 0;
    const std::vector<Obstacle*> originals = engine::FindObjectsOfType<Obstacle>();
    if (originals.empty()) return 0;
    std::vector<engine::Vector3> taken;
    for (const Obstacle* o : originals) taken.push_back(o->transform().position());
    float nearZ = taken.front().z, farZ = nearZ;
    for (const engine::Vector3& at : taken) {
        nearZ = std::min(nearZ, at.z);
        farZ = std::max(farZ, at.z);
    }
    const float span = std::max(farZ - nearZ, 1.0f);
    const auto isFree = [&](const engine::Vector3& at) {
        return std::none_of(taken.begin(), taken.end(), [&](const engine::Vector3& other) {
            return (other - at).sqrMagnitude() < kSpacing * kSpacing;
        });
    };
    int made = 0;
    for (const Obstacle* o : originals) {
        const engine::Transform& placement = o->transform();
        const engine::Vector3 at = placement.position();
        for (int copy = 1; copy < factor; ++copy) {
            const float z = nearZ + std::fmod(at.z - nearZ + span * float(copy) / float(factor), span);
            for (int tries = 0; tries < 16; ++tries) {
                const float x = -kHalfWidth + std::fmod(at.x + kHalfWidth + 2.3f * float(copy + tries), 2 * kHalfWidth);
                const engine::Vector3 spot(x, at.y, z + kSpacing * float(tries / 8));
                if (!isFree(spot)) continue;
                engine::Instantiate(&o->sceneObject(), spot, placement.rotation(), placement.parent());
                taken.push_back(spot);
                ++made;
                break;
            }
        }
    }
    return made;
}

/// A headless game started on one level's saved progress, the bot playing; the level's obstacles
/// and zombies are multiplied at every start of play (a lost level starts again without them).
class ScaledSession {
public:
    ScaledSession(int levelIndex, int factor) : factor_(factor) {
        logSink_ = engine::Log::AddSink([](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", e.message.c_str());
        });
        data_ = fs::temp_directory_path() / ("convoy-bench-scale-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        app::PrepareRun({data_});
        const auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
        progress->ResetLevel(levelIndex);
        error_ = progress->Save() ? app::Boot(Assets()) : "can't write the progress file";
        // Booting starts the class-wide events afresh: listen only after it.
        LevelSceneDefault::Play::OnStartEvent().AddListener(this, &ScaledSession::OnPlay);
        loop_.SetPhysicsStep([this](float step) {
            const Clock::time_point start = Clock::now();
            engine::PhysicsWorld::Step(step);
            physicsSeconds_ += Seconds(Clock::now() - start);
        });
    }
    ~ScaledSession() {
        LevelSceneDefault::Play::OnStartEvent().RemoveListener(this, &ScaledSession::OnPlay);
        engine::Application::RaiseQuit();
        app::Shutdown();
        engine::Log::RemoveSink(logSink_);
        fs::remove_all(data_);
    }
    ScaledSession(const ScaledSession&) = delete;
    ScaledSession& operator=(const ScaledSession&) = delete;

    const std::string& error() const { return error_; }
    /// Frames of play since the last start of play (copies are made before the first of them).
    int framesSincePlay() const { return framesSincePlay_; }
    int bodies() const { return bodies_; }
    double physicsSeconds() const { return physicsSeconds_; }

    void Frame() {
        if (playStarted_) {
            playStarted_ = false;
            framesSincePlay_ = 0;
            MultiplyObstacles(factor_);
            bodies_ = static_cast<int>(engine::FindObjectsOfType<engine::Rigidbody>().size());
        }
        bot_.Step();
        loop_.RunFrame();
        ++framesSincePlay_;
    }
    bool InPlay() const { return bench::InPlay(); }

private:
    void OnPlay() { playStarted_ = true; }

    int factor_;
    int logSink_ = 0;
    fs::path data_;
    std::string error_;
    app::Autoplay bot_;
    engine::Loop loop_{engine::Loop::Settings{true, 1.0 / 60.0}};
    bool playStarted_ = false;
    int framesSincePlay_ = 0;
    int bodies_ = 0;
    double physicsSeconds_ = 0.0;
};

/// Frames of play of one session, warm (from two seconds after each start of play: the copies have
/// settled and the decor strip has its spares).
struct PlayFrames {
    std::vector<double> seconds;
    int bodies = 0;
    /// Bodies moving at the end of the run.
    int awakeBodies = 0;
    double physicsShare = 0.0;
    double allocationsPerFrame = 0.0;
    std::string error;
};

PlayFrames MeasurePlay(int levelIndex, int factor, int frames) {
    PlayFrames result;
    ScaledSession session(levelIndex, factor);
    if (!session.error().empty()) {
        result.error = session.error();
        return result;
    }
    result.seconds.reserve(static_cast<std::size_t>(frames));
    double wall = 0.0, physics = 0.0;
    long long allocations = 0;
    for (int guard = 0; static_cast<int>(result.seconds.size()) < frames; ++guard) {
        if (guard > frames * 20) {
            result.error = "too few frames of play";
            return result;
        }
        const bool warm = session.InPlay() && session.framesSincePlay() >= 120;
        const long long before = bench::AllocationCount();
        const double physicsBefore = session.physicsSeconds();
        const Clock::time_point start = Clock::now();
        session.Frame();
        const double seconds = Seconds(Clock::now() - start);
        if (!warm) continue;
        allocations += bench::AllocationCount() - before;
        physics += session.physicsSeconds() - physicsBefore;
        result.seconds.push_back(seconds);
        wall += seconds;
    }
    result.bodies = session.bodies();
    // The physics world clears the velocity of a body it puts to sleep: the others are awake.
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
        result.awakeBodies += body->velocity().sqrMagnitude() > 0.0f;
    result.physicsShare = wall > 0.0 ? physics / wall : 0.0;
    result.allocationsPerFrame = static_cast<double>(allocations) / static_cast<double>(frames);
    return result;
}

/// Level `state.range(0)` (zero-based) with its obstacles and zombies as shipped and multiplied by
/// `state.range(1)`, one after the other in the same process: median and p99 frame time of each,
/// bodies in the world (and how many are awake at the end), the physics step's share of the frames,
/// and the cost each added body brings to the median frame.
void BM_ScaledContentPlayFrame(benchmark::State& state) {
    const int levelIndex = static_cast<int>(state.range(0));
    const int factor = static_cast<int>(state.range(1));
    constexpr int kFrames = 1500;
    for (auto _ : state) {
        const PlayFrames shipped = MeasurePlay(levelIndex, 1, kFrames);
        if (!shipped.error.empty()) return state.SkipWithError(shipped.error.c_str());
        const PlayFrames scaled = MeasurePlay(levelIndex, factor, kFrames);
        if (!scaled.error.empty()) return state.SkipWithError(scaled.error.c_str());
        const double shippedMedian = Percentile(shipped.seconds, 0.5) * 1e6;
        const double scaledMedian = Percentile(scaled.seconds, 0.5) * 1e6;
        state.counters["x1_median_us"] = shippedMedian;
        state.counters["x1_p99_us"] = Percentile(shipped.seconds, 0.99) * 1e6;
        state.counters["x1_bodies"] = shipped.bodies;
        state.counters["median_us"] = scaledMedian;
        state.counters["p99_us"] = Percentile(scaled.seconds, 0.99) * 1e6;
        state.counters["bodies"] = scaled.bodies;
        state.counters["x1_awake_bodies"] = shipped.awakeBodies;
        state.counters["awake_bodies"] = scaled.awakeBodies;
        state.counters["physics_share"] = scaled.physicsShare;
        state.counters["allocs_per_frame"] = scaled.allocationsPerFrame;
        const int added = scaled.bodies - shipped.bodies;
        state.counters["us_per_added_body"] = added > 0 ? (scaledMedian - shippedMedian) / added : 0.0;
    }
}
BENCHMARK(BM_ScaledContentPlayFrame)
    ->Args({5, 16})  // level 6
    ->Args({11, 16})  // level 12, the fullest
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
