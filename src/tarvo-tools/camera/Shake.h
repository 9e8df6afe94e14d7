#pragma once
#include <memory>

#include "engine/content/Asset.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace TarvoTools::CameraManager {

/// A camera shake: noise on the view's position and rotation under an envelope over time. Designers
/// make templates; the camera manager plays copies, which it applies to the camera's view after the
/// brain has placed it. A shake runs on scaled game time, so pausing the game freezes it.
class Shake : public engine::Asset {
public:
    /// The envelope of the amplitude over the shake's progress.
    enum class SmoothTypes { Constant = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    enum class NoiseTypes { Perlin = 0, Sin = 1 };

    /// Seconds of the ease-in of a looping shake and of the ease-out after `Stop`.
    static constexpr float TRANSITION_DURATION = 1.0f;
    /// Noise offsets are drawn from [0, SEED_RANGE].
    static constexpr float SEED_RANGE = 1000.0f;

    SmoothTypes smooth = SmoothTypes::EaseOut;
    NoiseTypes noise = NoiseTypes::Perlin;
    /// Position amplitude per axis, world units.
    engine::Vector3 moveExtent;
    /// Rotation amplitude per axis, degrees.
    engine::Vector3 rotateExtent;
    /// Noise speed: a time multiplier.
    float speed = 0.0f;
    /// Runs until stopped.
    bool loop = false;
    /// Seconds, for a shake that does not loop.
    float duration = 0.0f;
    /// Run-time: noise offsets per axis, and the game time of the start.
    engine::Vector3 seed;
    float startTime = 0.0f;

    /// A new looping shake.
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, const engine::Vector3& moveExtent,
                                         const engine::Vector3& rotateExtent, float speed);
    /// A new shake that ends after `duration` seconds.
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, const engine::Vector3& moveExtent,
                                         const engine::Vector3& rotateExtent, float speed, float duration);

    /// Plays a copy of this shake (see `CameraManager::ShakePlay`) and returns the copy.
    Shake* Play() const;
    /// Starts now with fresh noise offsets; a looping shake only eases in, over TRANSITION_DURATION.
    void Initialize();
    /// Fades the shake out over TRANSITION_DURATION, or ends it at the next application when
    /// `immediate`. A short shake that does not loop (duration ≤ TRANSITION_DURATION) ends on its own
    /// and ignores this.
    void Stop(bool immediate);
    /// The shake's offset of the view now: translation × rotation.
    engine::Matrix4x4 ComputeMatrix() const;
    /// True once a shake that does not loop has run its duration.
    bool IsDone() const;
    /// Ease-out sine of the elapsed fraction of `duration`, 0..1 (1 for a duration that is not positive).
    float Progress() const;

private:
    static std::unique_ptr<Shake> Create(SmoothTypes smooth, NoiseTypes noise, const engine::Vector3& moveExtent,
                                         const engine::Vector3& rotateExtent, float speed, float duration, bool loop);
    engine::Vector3 Envelope(const engine::Vector3& extent, float progress) const;
    engine::Vector3 Noise(const engine::Vector3& amplitude, float now) const;
};

}  // namespace TarvoTools::CameraManager
