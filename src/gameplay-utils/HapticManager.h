#pragma once
#include <limits>

#include "engine/services/HapticKind.h"
#include "tarvo-tools/core/patterns/Singleton.h"

namespace Utils {

/// Haptic feedback for gameplay, over the device's haptics package: one-shot pulses, and continuous
/// vibration that keeps pulsing, at a paced and slightly random interval, for as long as gameplay
/// asks for it every frame. The strongest request still in force wins. Times are the shared game
/// time (`BriskTime::Current()`), so a paused game pauses the vibration with it.
class HapticManager : public TarvoTools::Core::DesignPatterns::Singleton<HapticManager> {
public:
    /// Global switch for every kind of feedback. Remote settings ("Vibrate") overwrite it. Switched
    /// off, no pulse is played and no continuous request is recorded; requests recorded before run
    /// out within `buffer`.
    static inline bool enableVibration = true;

    /// Longest interval between two continuous pulses, in seconds.
    float delay = 0.1f;
    /// How long a continuous request stays in force after it was made, in seconds.
    float buffer = 0.05f;
    /// How much shorter than `delay` an interval may randomly be, as a fraction (0.2 for 20 %).
    float random = 0.0f;
    /// Earliest time of the next continuous pulse.
    float nextUpdate = -std::numeric_limits<float>::infinity();
    /// Time of the last continuous request of each strength.
    float lastLight = -std::numeric_limits<float>::infinity();
    float lastMedium = -std::numeric_limits<float>::infinity();
    float lastHeavy = -std::numeric_limits<float>::infinity();

    void Success() { Play(engine::services::HapticKind::Success); }
    void Failure() { Play(engine::services::HapticKind::Failure); }
    void LightImpact() { Play(engine::services::HapticKind::LightImpact); }
    void MediumImpact() { Play(engine::services::HapticKind::MediumImpact); }
    void HeavyImpact() { Play(engine::services::HapticKind::HeavyImpact); }

    /// Keep vibrating at this strength: call every frame while the effect should last.
    void LightImpactContinuous();
    void MediumImpactContinuous();
    void HeavyImpactContinuous();

    void SetDelay(float value) { delay = value; }
    void SetBuffer(float value) { buffer = value; }
    /// `percent` as a fraction: 0.2 lets an interval be up to 20 % shorter than `delay`.
    void SetRandom(float percent) { random = percent; }
    /// Lets the next continuous pulse come at once.
    void Reset() { nextUpdate = -std::numeric_limits<float>::infinity(); }

    /// Plays the strongest continuous request still in force when its interval has passed.
    void Update() override;

private:
    /// Plays `kind` when vibration is on.
    static void Play(engine::services::HapticKind kind);
    /// Records a continuous request at the current time when vibration is on.
    static void Request(float& last);
};

}  // namespace Utils
