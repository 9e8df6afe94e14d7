#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "brisk/patterns/ExecutionOrderAttribute.h"
#include "brisk/patterns/SingletonAutoLoad.h"
#include "brisk/time/Clock.h"
#include "engine/signals/ASignal.h"

/// The game's shared time: frame and physics-step counters and the scaled time of both beats,
/// advanced by the one auto-loaded instance before every other component runs. Game code reads
/// these instead of the engine's time, and named clocks (`GetClock`) hang off its beats.
class BriskTime : public BriskKit::DesignPatterns::SingletonAutoLoad<BriskTime> {
public:
    static constexpr BriskKit::DesignPatterns::ExecutionOrderAttribute executionOrderAttribute{-2000};
    int executionOrder() const override { return executionOrderAttribute.ExecutionOrder; }

    /// Frames counted: 0 once the instance exists, +1 at the start of every frame.
    static std::int32_t Frame() { return frame; }
    /// Physics steps counted: 0 once the instance exists, +1 at the start of every step.
    static std::int32_t FrameFixed() { return frameFixed; }
    /// Scaled game time since the instance's first frame, in seconds.
    static float Current() { return current; }
    /// Scaled length of the current frame.
    static float Delta() { return delta; }
    /// Sum of all physics-step lengths so far.
    static float CurrentFixed() { return currentFixed; }
    /// Length of the current physics step.
    static float DeltaFixed() { return deltaFixed; }

    /// The per-frame beat, passed `Delta()`.
    static inline engine::ASignalT<float> OnUpdateClock;
    /// The per-physics-step beat, passed `DeltaFixed()`.
    static inline engine::ASignalT<float> OnFixedUpdateClock;

    /// The clock registered under `name`, created at scale 1 on both beats the first time a name is
    /// asked for. Clocks are never removed, so a name always yields the same clock.
    static BriskTimes::Clock& GetClock(const std::string& name);

    /// Every `each` frames, in phase `on`: (each − on + frame) mod each == 0, the remainder taking
    /// the sign of the dividend. Throws `std::invalid_argument` when `each` is 0.
    static bool FrameSkip(std::int32_t on, std::int32_t each);
    /// `FrameSkip` on the physics-step counter.
    static bool FrameSkipFixed(std::int32_t on, std::int32_t each);

    /// Back to the values before the instance existed: counters at -1, times at 0, no beat
    /// listeners and no clocks (tests, which start many runs in one process).
    static void Reset();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static inline std::int32_t frame = -1;
    static inline std::int32_t frameFixed = -1;
    static inline float current = 0.0f;
    static inline float delta = 0.0f;
    static inline float currentFixed = 0.0f;
    static inline float deltaFixed = 0.0f;
    /// Owned for the whole program rather than by the instance: clocks are subscribed to the static
    /// beats, and a reference to one stays valid whatever happens to the instance.
    static std::map<std::string, std::unique_ptr<BriskTimes::Clock>, std::less<>>& clocks();
};
