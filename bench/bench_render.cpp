// The OpenGL back-end on the shipped game: frames in play at 1080 × 1920 offscreen, drawn against the
// same frames left undrawn (the null back-end), side by side in one session, with the draw calls and
// triangles of a drawn frame. CONVOY_BENCH_SCREENSHOT=FILE also writes the last drawn frame.
#include <benchmark/benchmark.h>

#include "GameBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiDrawing.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::InPlay;
using bench::Median;
using bench::Seconds;

// Drawn and undrawn frames come from one continuing run: the same loop and bot serve both, and
// `draw`, which the renderer callback reads by reference, is all that switches between them.
void BM_PlayFrameDrawnVsNull(benchmark::State& state) {
    const int logSink = engine::Log::AddSink([](const engine::LogEntry& e) {
        if (e.level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", e.message.c_str());
    });
    // The process id keeps two runs at the same time from sharing, and deleting, each other's data
    // folder.
    const fs::path data = fs::temp_directory_path() / ("convoy-bench-render-" + std::to_string(::getpid()));
    fs::remove_all(data);
    app::PrepareRun({data});
    engine::WindowSettings window;
    window.width = 1080;
    window.height = 1920;
    window.offscreen = true;
    window.vsync = false;
    window.dpi = 420.0f;
    std::string error;
    if (!engine::Graphics::Open(window, error)) return state.SkipWithError(error.c_str());
    error = app::Boot(bench::Assets());
    if (!error.empty()) return state.SkipWithError(error.c_str());

    engine::Loop loop{engine::Loop::Settings{true, 1.0 / 60.0}};
    bool draw = true;
    double renderSeconds = 0.0;
    // An undrawn frame returns before the UI draw list is built, so the drawn-to-null difference
    // covers that building as well as `RenderFrame`. The time is added up, not assigned, hence the
    // reset before each measured frame.
    loop.SetRenderer([&] {
        if (!draw) return;
        const Clock::time_point start = Clock::now();
        engine::UiDrawing::Build(engine::DrawList2D::Frame());
        engine::Graphics::RenderFrame();
        renderSeconds += Seconds(Clock::now() - start);
    });
    app::Autoplay bot;
    const auto frame = [&] {
        bot.Step();
        loop.RunFrame();
    };
    // The bot has at most 20000 frames to get from boot into play; the check after the loop tells
    // a start from a run that used them all up.
    for (int i = 0; i < 20000 && !InPlay(); ++i) frame();
    if (!InPlay()) return state.SkipWithError("play never started");
    for (int i = 0; i < 120; ++i) frame();  // two seconds in: the track ahead and the decor are built

    // Blocks of frames, drawn and undrawn in turn, so that the game's own load shifts both alike.
    constexpr int kBlock = 10;
    std::vector<double> drawn, undrawn, renderOnly, drawCalls, triangles;
    int block = 0;
    for (auto _ : state) {
        // Even blocks draw and odd ones don't: 40 iterations make 20 blocks of each, at most 200
        // frames a side.
        draw = (block++ % 2) == 0;
        // Leaving play ends the block early, so a block can hold fewer than ten samples, or none.
        for (int i = 0; i < kBlock && InPlay(); ++i) {
            renderSeconds = 0.0;
            const Clock::time_point start = Clock::now();
            frame();
            const double seconds = Seconds(Clock::now() - start);
            (draw ? drawn : undrawn).push_back(seconds);
            if (draw) {
                renderOnly.push_back(renderSeconds);
                drawCalls.push_back(engine::Graphics::LastFrameStats().drawCalls);
                triangles.push_back(static_cast<double>(engine::Graphics::LastFrameStats().triangles));
            }
        }
    }
    // Taken after the timed loop, so this extra frame enters no sample. `draw` must be set again
    // because the last block, number 39, is an undrawn one.
    if (const char* shot = std::getenv("CONVOY_BENCH_SCREENSHOT")) {
        draw = true;
        frame();
        if (!engine::Graphics::SaveScreenshot(shot, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    state.counters["drawn_frames"] = static_cast<double>(drawn.size());
    state.counters["median_drawn_ms"] = Median(drawn) * 1e3;
    state.counters["median_null_ms"] = Median(undrawn) * 1e3;
    state.counters["median_render_ms"] = Median(renderOnly) * 1e3;
    // 6 ms drawn against 4 ms undrawn gives 1.5; 0 stands for no usable undrawn median.
    state.counters["drawn_over_null"] = Median(undrawn) > 0.0 ? Median(drawn) / Median(undrawn) : 0.0;
    state.counters["median_draw_calls"] = Median(drawCalls);
    // With no samples `max_element` returns the end iterator, which must not be dereferenced.
    state.counters["max_draw_calls"] = drawCalls.empty() ? 0.0 : *std::max_element(drawCalls.begin(), drawCalls.end());
    state.counters["median_triangles"] = Median(triangles);
    state.counters["max_triangles"] = triangles.empty() ? 0.0 : *std::max_element(triangles.begin(), triangles.end());

    // The game shuts down while graphics are still open, and the log sink goes after both, so
    // warnings and errors logged on the way out still reach stderr.
    app::Shutdown();
    engine::Graphics::Close();
    engine::Log::RemoveSink(logSink);
    fs::remove_all(data);
}
BENCHMARK(BM_PlayFrameDrawnVsNull)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
