#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// How the game's window (or offscreen surface) is opened.
struct WindowSettings {
    /// Size of the drawable in pixels: portrait 9:16 by default.
    int width = 540, height = 960;
    /// SDL's offscreen video driver (no display needed), for screenshots and benchmarks.
    bool offscreen = false;
    std::string title = "Convoy";
    bool vsync = true;
    /// Screen density given to `Screen`; 0 asks the display (160 × the high-DPI ratio when it
    /// cannot say, as on the offscreen driver).
    float dpi = 0.0f;
};

/// The OpenGL back-end: the window, the drawing of every camera's view and of the frame's 2D draw
/// list, and screenshots. Headless runs never call it (they keep the null back-end), so nothing here
/// runs without a window.
class Graphics {
public:
    /// Opens the window (resizable, high-DPI aware) or the offscreen surface with an OpenGL 3.3 core
    /// context; on failure returns false with `error` saying why. Sets `Screen` to the drawable.
    static bool Open(const WindowSettings& settings, std::string& error);
    static void Close();
    static bool IsOpen();
    /// Window events to `Input` (the mouse as finger 0, touch fingers from 1; pixels of the drawable,
    /// origin bottom-left), resizes to `Screen::SetSize`, the close button to `Application::Quit`,
    /// focus changes to the application's focus hooks (losing focus cancels every finger).
    static void PumpEvents();
    /// Draws every enabled camera (cameras drawing into a `RenderTexture` first, then the rest in
    /// increasing `depth`), then `DrawList2D::Frame()` over them, then presents.
    static void RenderFrame();
    /// Writes a PNG of what the last `RenderFrame` drew, the size of the drawable.
    static bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

    /// Work of one frame, for benchmarks and tests.
    struct FrameStats {
        int drawCalls = 0;
        long long triangles = 0;
    };
    static FrameStats LastFrameStats();
};

}  // namespace engine
