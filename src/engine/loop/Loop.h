#pragma once
#include <chrono>
#include <functional>

namespace engine {

/// The engine's frame, in its fixed order: input, time, physics steps (each: `FixedUpdate` of all,
/// then the world step), finished scene loads, `Start` then `Update`, routines then tweens,
/// `LateUpdate`, render, pending destructions. A headless loop advances by a fixed delta; a
/// windowed one by the real clock.
class Loop {
public:
    struct Settings {
        bool headless = true;
        /// Real seconds per frame of a headless run.
        double frameDelta = 1.0 / 60.0;
    };

    explicit Loop(Settings settings);

    /// Runs one frame: the fixed delta when headless, the time since the previous frame otherwise.
    void RunFrame();
    /// Runs one frame of `unscaledSeconds`.
    void RunFrame(double unscaledSeconds);

    /// Called at the start of each frame to pump the platform's events (the window's).
    void SetEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }
    /// Called at the render step (skipped when not set, as with the null back-end).
    void SetRenderer(std::function<void()> render) { render_ = std::move(render); }
    /// Called once per physics step after every `FixedUpdate`: the physics world's step unless
    /// replaced (a test may step a world of its own, or none).
    void SetPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    /// Called at the render step before the renderer: the visibility pass unless replaced (a
    /// benchmark times it).
    void SetVisibilityPass(std::function<void()> pass) { visibilityPass_ = std::move(pass); }

    const Settings& settings() const { return settings_; }
    /// Frames run by this loop.
    long long framesRun() const { return framesRun_; }
    /// Game seconds (scaled) simulated by this loop.
    double simulatedSeconds() const { return simulatedSeconds_; }

private:
    Settings settings_;
    std::function<void()> eventPump_;
    std::function<void()> render_;
    std::function<void(float)> physicsStep_;
    std::function<void()> visibilityPass_;
    long long framesRun_ = 0;
    double simulatedSeconds_ = 0.0;
    std::chrono::steady_clock::time_point lastFrame_;
    bool started_ = false;
};

}  // namespace engine
