/*
 * Holds process-wide application state and turns quit and focus changes into calls on components
 * and then on registered hooks. Quitting has two steps: `Quit` sets an atomic flag that can be
 * polled through `quitRequested`, and `RaiseQuit` later does the notifying. The rest of the state
 * sits in one function-local static without a lock.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resets.h"

#ifndef CONVOY_VERSION
#define CONVOY_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct Hook {
    int id;
    std::function<void()> quit;
    std::function<void(bool)> focus;
};

// `nextId` starts at 1, so 0 is not handed out as a hook id.
struct State {
    std::filesystem::path dataPath = Application::DefaultPersistentDataPath();
    bool quitting = false;
    bool focused = true;
    std::vector<Hook> hooks;
    int nextId = 1;
};

// Set by `Quit`, which signal handlers call: a lock-free atomic outside `State`, so that the handler
// neither runs a static's first-use guard nor touches anything a store cannot leave consistent.
std::atomic<bool> quitRequestedFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "Application::Quit must be safe in a signal handler");

State& state() {
    static State instance;
    return instance;
}

}  // namespace

const std::filesystem::path& Application::persistentDataPath() { return state().dataPath; }

void Application::SetPersistentDataPath(std::filesystem::path path) {
    state().dataPath = std::move(path);
    Prefs::Unload();
}

// A variable set to the empty string counts as unset. With XDG_DATA_HOME=/data the result is
// /data/convoy; with neither variable usable, it depends on the working directory at the time of
// the call.
std::filesystem::path Application::DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "convoy";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "convoy";
    return std::filesystem::current_path() / "convoy-data";
}

const std::string& Application::version() {
    static const std::string text = CONVOY_VERSION;
    return text;
}

void Application::Quit() { quitRequestedFlag.store(true, std::memory_order_relaxed); }
bool Application::quitRequested() { return quitRequestedFlag.load(std::memory_order_relaxed); }
bool Application::isQuitting() { return state().quitting; }

int Application::AddQuitHook(std::function<void()> hook) {
    State& s = state();
    s.hooks.push_back({s.nextId, std::move(hook), {}});
    return s.nextId++;
}

int Application::AddFocusHook(std::function<void(bool)> hook) {
    State& s = state();
    s.hooks.push_back({s.nextId, {}, std::move(hook)});
    return s.nextId++;
}

void Application::RemoveHook(int id) { std::erase_if(state().hooks, [id](const Hook& h) { return h.id == id; }); }

void Application::RaiseQuit() {
    State& s = state();
    if (s.quitting) return;
    // Set before the broadcast, so handlers see `isQuitting()` as true and a nested `RaiseQuit`
    // returns at once.
    s.quitting = true;
    Lifecycle::BroadcastApplicationQuit();
    // Iterates a copy because a hook may add or remove hooks. One removed during the round still
    // runs; one added does not.
    const auto hooks = s.hooks;
    for (const Hook& h : hooks)
        if (h.quit) h.quit();
}

void Application::RaiseFocus(bool hasFocus) {
    State& s = state();
    // `focused` starts true, so a first report of true raises nothing.
    if (s.focused == hasFocus) return;
    s.focused = hasFocus;
    Lifecycle::BroadcastApplicationFocus(hasFocus);
    const auto hooks = s.hooks;
    for (const Hook& h : hooks)
        if (h.focus) h.focus(hasFocus);
}

bool Application::isFocused() { return state().focused; }

// `nextId` is kept, so an id from before the reset can't remove a newer hook.
void Application::Reset() {
    State& s = state();
    quitRequestedFlag.store(false, std::memory_order_relaxed);
    s.quitting = false;
    s.focused = true;
    s.hooks.clear();
}

namespace {

const Resets::Registrar reset{"engine.application", [] { Application::Reset(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
