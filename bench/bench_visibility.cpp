// The visibility pass inside frames of play on the shipped game, headless, the bot playing: the
// pass's time beside the whole frame's, and beside its floor measured in the same frames, one
// frustum test of every enabled renderer's world box, the boxes given (what a pass without groups
// cannot go under). The frames alternate in blocks between the headless pass (only renderers that
// something listens to) and the pass a drawing back-end asks for (every renderer), so both figures
// come from one run: `pass_*` is the headless one, `drawing_pass_*` the other.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "GameBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include "saves/PlayerProgress.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::InPlay;
using bench::Median;
using bench::Seconds;

/// The floor: every enabled renderer's world box against every enabled camera that draws its layer,
/// one by one. Returns how many are seen, how many of those the pass judged otherwise, and the time
/// of the tests alone.
struct Floor {
    int seen = 0;
    int disagreements = 0;
    double seconds = 0.0;
};

/// Each renderer's world box and layer, built from the local values up its hierarchy so that no
/// cached world matrix is brought up to date: the frames measured see the transforms exactly as
/// the game leaves them.
struct Placed {
    const engine::Renderer* renderer;
    engine::Bounds box;
    int layer;
    /// The pass follows it: its answer is compared (reading another would make the pass follow it).
    bool followed;
    bool seen = false;
};

void PlaceAll(std::vector<Placed>& placed) {
    placed.clear();
    const auto place = [&](std::span<engine::Renderer* const> renderers, bool followed) {
        for (const engine::Renderer* renderer : renderers) {
            if (!renderer) continue;
            engine::Matrix4x4 toWorld = engine::Matrix4x4::identity();
            for (const engine::Transform* t = &renderer->transform(); t; t = t->parent())
                toWorld = engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * toWorld;
            placed.push_back({renderer, engine::Renderer::PlaceBox(renderer->bounds, toWorld),
                              renderer->sceneObject().layer(), followed});
        }
    };
    place(engine::Visibility::renderers(), true);
    place(engine::Visibility::unfollowed(), false);
}

Floor BruteForce(std::vector<engine::Frustum>& frustums, std::vector<Placed>& placed) {
    frustums.clear();
    for (const engine::Camera* camera : engine::Camera::allCameras())
        frustums.emplace_back(camera->projectionMatrix() * camera->worldToCameraMatrix());
    Floor floor;
    const auto cameras = engine::Camera::allCameras();
    const Clock::time_point start = Clock::now();
    for (Placed& one : placed) {
        bool seen = false;
        for (std::size_t c = 0; c < cameras.size() && !seen; ++c)
            seen = (cameras[c]->cullingMask & (std::int32_t{1} << one.layer)) != 0 && frustums[c].Intersects(one.box);
        one.seen = seen;
    }
    floor.seconds = Seconds(Clock::now() - start);
    for (const Placed& one : placed) {
        floor.seen += one.seen ? 1 : 0;
        floor.disagreements += one.followed && one.seen != one.renderer->isVisible() ? 1 : 0;
    }
    return floor;
}

/// Frames in play, warm (ten seconds after the tap): median frame, median pass and its share of
/// the frame, the pass per renderer, the floor beside it, and heap allocations inside the pass.
void BM_VisibilityInPlayFrame(benchmark::State& state) {
    const int logSink = engine::Log::AddSink([](const engine::LogEntry& e) {
        if (e.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", e.message.c_str());
    });
    const fs::path data = fs::temp_directory_path() / ("convoy-bench-visibility-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    app::PrepareRun({data});
    // Levels differ in what listens: level 1 has no zombies, so a headless pass follows nothing there.
    const auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    progress->ResetLevel(static_cast<int>(state.range(0)));
    const std::string error = progress->Save() ? app::Boot(bench::Assets()) : "can't write the progress file";
    if (!error.empty()) return state.SkipWithError(error.c_str());

    engine::Loop loop{engine::Loop::Settings{true, 1.0 / 60.0}};
    double passSeconds = 0.0;
    long long passAllocations = 0;
    loop.SetVisibilityPass([&] {
        const long long before = bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        engine::Visibility::Update();
        passSeconds = Seconds(Clock::now() - start);
        passAllocations = bench::AllocationCount() - before;
    });
    app::Autoplay bot;
    const auto frame = [&] {
        bot.Step();
        loop.RunFrame();
    };
    for (int i = 0; i < 20000 && !InPlay(); ++i) frame();
    if (!InPlay()) return state.SkipWithError("play never started");
    for (int i = 0; i < 600; ++i) frame();  // ten seconds: the decor strip has its spares

    // Blocks of frames in each configuration; the first frame of a drawing block re-tests every
    // renderer and the first of a headless one lets most go, so neither is counted.
    constexpr int kBlock = 100;
    int inBlock = 0;
    bool drawing = false;
    std::vector<double> frames, passes, floors, perRenderer, renderers, seen;
    std::vector<double> followed, drawingFrames, drawingPasses, drawingRenderers;
    std::vector<engine::Frustum> frustums;
    frustums.reserve(8);
    std::vector<Placed> placed;
    placed.reserve(4096);
    long long disagreements = 0;
    long long headlessAllocations = 0;
    for (auto _ : state) {
        if (!InPlay()) continue;  // the level ended: the frames after are not play
        if (++inBlock > kBlock) {
            inBlock = 0;
            drawing = !drawing;
            engine::Visibility::FollowEveryRenderer(drawing);
        }
        const Clock::time_point start = Clock::now();
        frame();
        const double frameSeconds = Seconds(Clock::now() - start);
        if (inBlock == 0) continue;
        if (drawing) {
            drawingFrames.push_back(frameSeconds);
            drawingPasses.push_back(passSeconds);
            drawingRenderers.push_back(static_cast<double>(engine::Visibility::rendererCount()));
            continue;
        }
        frames.push_back(frameSeconds);
        passes.push_back(passSeconds);
        headlessAllocations += passAllocations;
        PlaceAll(placed);
        const Floor floor = BruteForce(frustums, placed);
        floors.push_back(floor.seconds);
        const auto count = static_cast<double>(placed.size());
        renderers.push_back(count);
        followed.push_back(static_cast<double>(engine::Visibility::rendererCount()));
        seen.push_back(floor.seen);
        perRenderer.push_back(count > 0.0 ? passSeconds / count : 0.0);
        disagreements += floor.disagreements;
    }
    const double frame_us = Median(frames) * 1e6, pass_us = Median(passes) * 1e6, floor_us = Median(floors) * 1e6;
    state.counters["frames_in_play"] = static_cast<double>(frames.size());
    state.counters["median_frame_us"] = frame_us;
    state.counters["median_pass_us"] = pass_us;
    state.counters["pass_share_of_frame"] = frame_us > 0.0 ? pass_us / frame_us : 0.0;
    state.counters["median_floor_us"] = floor_us;
    state.counters["pass_over_floor"] = floor_us > 0.0 ? pass_us / floor_us : 0.0;
    state.counters["pass_ns_per_renderer"] = Median(perRenderer) * 1e9;
    state.counters["median_renderers"] = Median(renderers);
    state.counters["median_followed"] = Median(followed);
    const double drawingFrame_us = Median(drawingFrames) * 1e6, drawingPass_us = Median(drawingPasses) * 1e6;
    state.counters["drawing_median_frame_us"] = drawingFrame_us;
    state.counters["drawing_median_pass_us"] = drawingPass_us;
    state.counters["drawing_pass_share_of_frame"] = drawingFrame_us > 0.0 ? drawingPass_us / drawingFrame_us : 0.0;
    state.counters["drawing_median_renderers"] = Median(drawingRenderers);
    state.counters["median_seen"] = Median(seen);
    state.counters["pass_allocs_per_frame"] =
        frames.empty() ? 0.0 : static_cast<double>(headlessAllocations) / static_cast<double>(frames.size());
    state.counters["disagreements_with_floor"] = static_cast<double>(disagreements);

    app::Shutdown();
    engine::Log::RemoveSink(logSink);
    fs::remove_all(data);
}
BENCHMARK(BM_VisibilityInPlayFrame)
    ->Arg(0)  // level 1
    ->Arg(5)  // level 6
    ->Arg(11)  // level 12, the most zombies
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
