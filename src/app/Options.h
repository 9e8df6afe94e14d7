#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Screen.h"

namespace app {

/// The window a windowed run opens when the command line names no size: half the default screen.
constexpr int kWindowWidth = engine::Screen::kDefaultWidth / 2;
constexpr int kWindowHeight = engine::Screen::kDefaultHeight / 2;

/// Everything the command line can say.
struct Options {
    bool headless = false;
    bool offscreen = false;
    std::string dataDir;     ///< empty: the platform default
    std::string assetsDir;   ///< empty: the installed or source assets/
    std::optional<unsigned long long> seed;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<int> levels;
    bool autoplay = false;
    /// Opens the SDK integration check panel once the game has booted (a designer's tool).
    bool integrationCheck = false;
    std::string inputFile;
    std::string remoteConfigFile;
    /// Screen size and density; unset: 1080 × 1920 at 420 dpi without a window, 540 × 960 at the
    /// display's density in one.
    std::optional<int> width;
    std::optional<int> height;
    std::optional<float> dpi;
    double dt = 1.0 / 60.0;
    std::string screenshotFile;
    std::optional<long long> atFrame;
    std::string reportFile;
    std::string logLevel = "info";

    /// `convoy validate [DIR]`: check the content instead of running.
    bool validate = false;
    /// The DIR of `validate` or `bake-navmesh` (empty: the assets folder).
    std::string contentDir;
    /// `convoy bake-navmesh [DIR]`: store the navigation meshes of the templates that name one.
    bool bakeNavMesh = false;
};

/// Result of reading the command line: run with the options, or exit now with `exitCode`
/// (help printed, or a one-line error).
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
};

/// Reads the command line; help goes to `out`, errors (one line) to `err`.
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
