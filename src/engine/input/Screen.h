#pragma once
#include "engine/math/Rect.h"

namespace engine {

/// Whether the display may dim and sleep while the game runs.
enum class SleepTimeout { SystemSetting, NeverSleep };

/// The screen the game is drawn on: size in pixels, density and the area clear of notches.
class Screen {
public:
    /// The phone screen assumed until a window or the command line sets another: the size and
    /// density of a headless or offscreen run that names none.
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width();
    static int height();
    static float dpi();
    /// The part of the screen not covered by notches or rounded corners (the whole screen on a desktop).
    static Rect safeArea();
    /// Set by the window, or by the command line for a headless run. The safe area resets to the
    /// whole screen.
    static void SetSize(int width, int height, float dpi);
    static void SetSafeArea(const Rect& area);
    /// The system's sleep timeout by default; the window applies a change on its next events.
    static SleepTimeout sleepTimeout();
    static void SetSleepTimeout(SleepTimeout timeout);
};

}  // namespace engine
