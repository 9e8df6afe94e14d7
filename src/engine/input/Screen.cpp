/*
 * Keeps one process-wide screen record that the setters overwrite and the getters copy from.
 * Nothing here calls the platform: a new sleep timeout is just stored until it is read.
 */
#include "engine/input/Screen.h"

namespace engine {
namespace {

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    Rect safeArea{0.0f, 0.0f, float(Screen::kDefaultWidth), float(Screen::kDefaultHeight)};
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};

State& state() {
    // Built on the first call, so other static initialisers can already use it.
    static State instance;
    return instance;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
Rect Screen::safeArea() { return state().safeArea; }

void Screen::SetSize(int width, int height, float dpi) {
    State& s = state();
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    // Discards any earlier inset area, so SetSafeArea has to come after SetSize.
    s.safeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const Rect& area) { state().safeArea = area; }
SleepTimeout Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::SetSleepTimeout(SleepTimeout timeout) { state().sleepTimeout = timeout; }

}  // namespace engine
