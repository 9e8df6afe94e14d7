#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/input/Screen.h"

namespace app {

/// What a run sets before it boots: where its data lives, the screen it plays on, the seed of the
/// shared random generator, the clocks it reads.
struct RunSettings {
    std::filesystem::path dataDir;
    int width = engine::Screen::kDefaultWidth;
    int height = engine::Screen::kDefaultHeight;
    float dpi = engine::Screen::kDefaultDpi;
    std::uint64_t seed = 1;
    /// Remote settings served from this file instead of the data folder's "remote-config.json".
    std::filesystem::path remoteConfigFile{};
    /// The device's wall clock is simulated from `engine::WallClock::SimulatedEpoch` and moves with
    /// the frames (runs without a window, so that two of them write the same files), or is the
    /// system clock (a window).
    bool simulatedClocks = true;
};
/// Applies `settings` to the engine; call before `Boot`.
void PrepareRun(const RunSettings& settings);

/// Boot order: the start-up hooks, the content of `assets`, then the persistent scene "Main".
/// Returns an error text, empty on success.
std::string Boot(const std::filesystem::path& assets);
/// Destroys every scene and object after the loop has ended, so the process may boot again, then waits
/// for the file writer to write what was handed over. False when a write of the run failed (logged).
bool Shutdown();

}  // namespace app
