/*
 * Connects the engine's graphics and sound to a run according to its display mode. Opening records
 * the mode, and attaching to a loop reads it back to decide which callbacks to install, so Open
 * must come before Attach. Closing returns to headless.
 */
#include "app/Display.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiDrawing.h"

namespace app {

namespace {

DisplayMode currentMode = DisplayMode::Headless;

}  // namespace

std::string Display::Open(DisplayMode mode, int width, int height, float dpi,
                          const std::filesystem::path& audioFolder) {
    currentMode = mode;
    engine::Audio::SetClipFolder(audioFolder);
    std::string error;
    // Headless runs never open graphics, so only the other two modes can fail here.
    if (mode != DisplayMode::Headless) {
        engine::WindowSettings window;
        window.width = width;
        window.height = height;
        window.offscreen = mode == DisplayMode::Offscreen;
        window.dpi = dpi;
        if (!engine::Graphics::Open(window, error))
            return std::string("can't open the ") + (window.offscreen ? "offscreen surface" : "window") + ": " + error;
    }
    // Without a sound device the run goes on silent (the audio says so once).
    std::string audioError;
    // Only a real window plays through the device; offscreen and headless runs use the silent
    // backend.
    engine::Audio::Open(mode == DisplayMode::Window ? engine::AudioBackend::Device : engine::AudioBackend::Silent,
                        audioError);
    return {};
}

void Display::Close() {
    engine::UiDrawing::Shutdown();
    engine::Audio::Close();
    // Checked because a headless run has no graphics to close.
    if (engine::Graphics::IsOpen()) engine::Graphics::Close();
    currentMode = DisplayMode::Headless;
}

void Display::Attach(engine::Loop& loop, bool (*drawFrame)(long long frame)) {
    if (currentMode == DisplayMode::Headless) return;
    // Only a window has events to pump; an offscreen run gets just the renderer.
    if (currentMode == DisplayMode::Window) loop.SetEventPump([] { engine::Graphics::PumpEvents(); });
    // The loop is captured by reference and must outlive the callback it stores.
    loop.SetRenderer([&loop, drawFrame] {
        // A false result skips both the interface build and the render for that frame.
        if (!drawFrame(loop.framesRun())) return;
        engine::UiDrawing::Build(engine::DrawList2D::Frame());
        engine::Graphics::RenderFrame();
    });
}

std::string Display::SaveScreenshot(const std::filesystem::path& file) {
    std::string error;
    if (!engine::Graphics::SaveScreenshot(file, error)) return error;
    engine::Log::Info("Screenshot written to " + file.string());
    return {};
}

}  // namespace app
