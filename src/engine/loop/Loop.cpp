#include "engine/loop/Loop.h"

#include "engine/audio/Audio.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Visibility.h"
#include "engine/routines/Routines.h"
#include "engine/tween/Tweens.h"

namespace engine {

Loop::Loop(Settings settings)
    : settings_(settings),
      physicsStep_([](float step) { PhysicsWorld::Step(step); }),
      visibilityPass_([] { Visibility::Update(); }) {}

void Loop::RunFrame() {
    if (settings_.headless) {
        RunFrame(settings_.frameDelta);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = started_ ? std::chrono::duration<double>(now - lastFrame_).count() : settings_.frameDelta;
    lastFrame_ = now;
    started_ = true;
    RunFrame(elapsed);
}

void Loop::RunFrame(double unscaledSeconds) {
    // 1. Input. Files handed to the writer from here on are written after the frame.
    FileWriter::Shared().BeginFrame();
    if (eventPump_) eventPump_();
    Input::BeginFrame(Time::unscaledTime() + static_cast<float>(unscaledSeconds));

    // 2. Time. A simulated wall clock moves by the frame's whole real length: the device's clock
    // neither stops with the time scale nor is held back by the longest frame game time allows.
    Time::BeginFrame(static_cast<float>(unscaledSeconds));
    WallClock::Advance(unscaledSeconds);
    simulatedSeconds_ += Time::deltaTime();

    // 3. Physics steps.
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::BeginFixedStep();
        Lifecycle::RunFixedUpdates();
        if (physicsStep_) physicsStep_(Time::fixedDeltaTime());
        Time::EndFixedStep();
    }

    // 4. Scene loads and unloads that are due.
    SceneManager::CompletePending();

    // 5. Start, then Update.
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();

    // 6. Routines, then tweens.
    Routines::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    // Sounds run on real time: a paused game's music goes on.
    Audio::Update(Time::unscaledDeltaTime());

    // 7. After all per-frame work.
    Lifecycle::RunLateUpdates();

    // 8. Render: what the cameras see is worked out even when nothing is drawn.
    if (visibilityPass_) visibilityPass_();
    if (render_) render_();

    // 9. End of frame; the file writer is woken for the frame's files, and what it has to say is
    // logged here.
    Lifecycle::RunPendingDestroys();
    FileWriter::Shared().Poll();
    ++framesRun_;
}

}  // namespace engine
