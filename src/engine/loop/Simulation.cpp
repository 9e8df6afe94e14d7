/*
 * Drives a headless loop frame by frame and queues scripted gestures as touches on finger 0, which
 * the next frame picks up. The engine state behind it is static, so simulations alive together
 * would share it.
 */
#include "engine/loop/Simulation.h"

#include "engine/core/Random.h"
#include "engine/core/Resets.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"

namespace engine {

Simulation::Simulation(double frameDelta, unsigned long long seed) : loop_(Loop::Settings{true, frameDelta}) {
    // Resets come first, as they would undo the simulated clock.
    Resets::RunAll();
    Random::InitState(seed);
    WallClock::UseSimulated();
}

Simulation::~Simulation() { Resets::RunAll(); }

void Simulation::RunFrames(int count) {
    for (int i = 0; i < count; ++i) loop_.RunFrame();
}

void Simulation::RunSeconds(double seconds) {
    // The small margin stops rounding from costing an extra frame.
    const double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) loop_.RunFrame();
}

bool Simulation::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Runs before the check, so one frame passes even if `done` already holds.
        loop_.RunFrame();
        if (done()) return true;
    }
    return false;
}

void Simulation::TouchDown(Vector2 position) { Input::InjectDown(0, position); }
void Simulation::TouchMove(Vector2 position) { Input::InjectMove(0, position); }
void Simulation::TouchUp(Vector2 position) { Input::InjectUp(0, position); }

void Simulation::Tap(Vector2 position) {
    TouchDown(position);
    RunFrames(1);
    TouchUp(position);
    RunFrames(1);
}

void Simulation::Drag(Vector2 from, Vector2 to, int frames) {
    TouchDown(from);
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames t is 0.25, 0.5, 0.75, 1; with 0 the loop, and its division, is skipped.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        TouchMove(from + (to - from) * t);
        RunFrames(1);
    }
    TouchUp(to);
    RunFrames(1);
}

}  // namespace engine
