#pragma once
#include <filesystem>
#include <string>

namespace engine {
class Loop;
}

namespace app {

/// How a run shows itself: not at all (headless: null renderer, silent audio), on an offscreen
/// surface (no display needed; silent audio), or in the game window with sound.
enum class DisplayMode { Headless, Offscreen, Window };

/// The run's picture and sound for its mode.
class Display {
public:
    /// Opens the graphics (offscreen surface or window of `width` × `height` pixels at `dpi`, 0 asking
    /// the display) and the audio back-end with clips from `audioFolder`; returns an error text, empty
    /// on success. The screen takes the real drawable size.
    static std::string Open(DisplayMode mode, int width, int height, float dpi, const std::filesystem::path& audioFolder);
    static void Close();
    /// Hooks the window's events and the drawing of each frame into `loop`; `drawFrame` says
    /// whether the frame about to end is drawn (an offscreen run draws only what it saves).
    static void Attach(engine::Loop& loop, bool (*drawFrame)(long long frame));
    /// Writes the picture of the last drawn frame as PNG; returns an error text, empty on success.
    static std::string SaveScreenshot(const std::filesystem::path& file);
};

}  // namespace app
