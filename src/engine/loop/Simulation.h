#pragma once
#include <functional>

#include "engine/loop/Loop.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A headless run of the engine for tests and tools: a fresh state (every reset of `engine::Resets`,
/// then the wall clock simulated from its epoch and random seeded), a loop with a fixed frame delta,
/// and touches injected the way a finger would make them. Tear-down runs the resets again (the wall
/// clock goes back to the system one).
class Simulation {
public:
    explicit Simulation(double frameDelta = 1.0 / 60.0, unsigned long long seed = 1);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    Loop& loop() { return loop_; }

    void RunFrames(int count);
    /// Runs frames until `seconds` of game time have passed.
    void RunSeconds(double seconds);
    /// Runs frames until `done` holds (checked after each frame) or `maxFrames` ran; true if it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    /// Finger 0 goes down, moves, lifts: each shows in the next frame's touch list.
    void TouchDown(Vector2 position);
    void TouchMove(Vector2 position);
    void TouchUp(Vector2 position);
    /// Down, one frame, up, one frame.
    void Tap(Vector2 position);
    /// Down at `from`, `frames` frames of moves to `to`, then up.
    void Drag(Vector2 from, Vector2 to, int frames);

private:
    Loop loop_;
};

}  // namespace engine
