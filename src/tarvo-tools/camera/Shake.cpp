/*
 * Turns shake settings into an offset matrix that varies with time. Initialize has to run before
 * the shake is evaluated, since it stamps startTime and draws seed. ComputeMatrix then takes
 * Progress from the clock, scales the extents through Envelope and feeds them to Noise. Stop only
 * rewrites smooth, duration and startTime, so a fade-out runs through the same path until IsDone
 * turns true.
 */
#include "tarvo-tools/camera/Shake.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace TarvoTools::CameraManager {

using engine::Vector3;

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, const Vector3& moveExtent,
                                     const Vector3& rotateExtent, float speed, float duration, bool loop) {
    auto shake = std::make_unique<Shake>();
    shake->smooth = smooth;
    shake->noise = noise;
    shake->moveExtent = moveExtent;
    shake->rotateExtent = rotateExtent;
    shake->speed = speed;
    shake->duration = duration;
    shake->loop = loop;
    return shake;
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, const Vector3& moveExtent,
                                     const Vector3& rotateExtent, float speed) {
    // The duration of 0 is a placeholder: Initialize puts TRANSITION_DURATION in its place for a
    // loop.
    return Create(smooth, noise, moveExtent, rotateExtent, speed, 0.0f, true);
}

std::unique_ptr<Shake> Shake::Create(SmoothTypes smooth, NoiseTypes noise, const Vector3& moveExtent,
                                     const Vector3& rotateExtent, float speed, float duration) {
    return Create(smooth, noise, moveExtent, rotateExtent, speed, duration, false);
}

Shake* Shake::Play() const { return CameraManager::ShakePlay(this); }

void Shake::Initialize() {
    startTime = engine::Time::time();
    seed = Vector3(engine::Random::Range(0.0f, SEED_RANGE), engine::Random::Range(0.0f, SEED_RANGE),
                   engine::Random::Range(0.0f, SEED_RANGE));
    // A loop uses duration for its ease-in only, after which progress stays at 1. There EaseOut
    // and EaseInOut would give zero amplitude for good, so both are swapped for styles that hold
    // the full extent.
    if (!loop) return;
    duration = TRANSITION_DURATION;
    if (smooth == SmoothTypes::EaseInOut) smooth = SmoothTypes::EaseIn;
    if (smooth == SmoothTypes::EaseOut) smooth = SmoothTypes::Constant;
}

void Shake::Stop(bool immediate) {
    // Also catches a second Stop: the first leaves loop false and duration at 1, so a fade under
    // way is not restarted.
    if (!loop && duration <= TRANSITION_DURATION) return;
    loop = false;
    smooth = SmoothTypes::EaseOut;
    duration = TRANSITION_DURATION;
    // Backdating the start by the whole fade puts the fraction at 1, where EaseOut gives zero
    // amplitude.
    startTime = engine::Time::time() - (immediate ? TRANSITION_DURATION : 0.0f);
}

float Shake::Progress() const {
    // A shake without a positive duration is over as soon as it starts (not 0/0).
    const float fraction = duration > 0.0f ? (engine::Time::time() - startTime) / duration : 1.0f;
    // The clamp keeps an overdue shake finished, as the sine would fall again past a quarter turn.
    // A third of the duration already gives sin(30°) = 0.5.
    return engine::Mathf::Sin(engine::Mathf::Clamp01(fraction) * engine::Mathf::PI * 0.5f);
}

bool Shake::IsDone() const { return !loop && Progress() >= 1.0f; }

Vector3 Shake::Envelope(const Vector3& extent, float progress) const {
    switch (smooth) {
    case SmoothTypes::Constant: return extent;
    case SmoothTypes::EaseIn: return extent * progress;
    case SmoothTypes::EaseOut: return extent * (1.0f - progress);
    // Peaks at half the extent, when progress is 0.5; in a 3 s shake that is after 1 s.
    case SmoothTypes::EaseInOut: return extent * (progress < 0.5f ? progress : 1.0f - progress);
    }
    return extent;
}

Vector3 Shake::Noise(const Vector3& amplitude, float now) const {
    Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        const float t = speed * (now + seed[axis]);
        // Perlin samples centre on 0.5, so they are shifted and doubled to swing both ways: sample
        // 0.75 with amplitude 2 gives 2 × 2 × 0.25 = 1.
        result[axis] = noise == NoiseTypes::Perlin ? 2.0f * amplitude[axis] * (engine::Mathf::PerlinNoise(t, t) - 0.5f)
                                                   : amplitude[axis] * engine::Mathf::Sin(t);
    }
    return result;
}

engine::Matrix4x4 Shake::ComputeMatrix() const {
    const float now = engine::Time::time();
    const float progress = Progress();
    // Both Noise calls share now and seed, so shift and turn on the same axis follow one noise
    // value.
    const Vector3 translation = moveExtent == Vector3::zero() ? Vector3::zero() : Noise(Envelope(moveExtent, progress), now);
    const engine::Quaternion rotation = rotateExtent == Vector3::zero()
                                            ? engine::Quaternion::identity()
                                            : engine::Quaternion::Euler(Noise(Envelope(rotateExtent, progress), now));
    return engine::Matrix4x4::TRS(translation, rotation, Vector3::one());
}

}  // namespace TarvoTools::CameraManager

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::Shake) {
    using TarvoTools::CameraManager::Shake;
    type.Base<engine::Asset>();
    type.Enum("smooth", &Shake::smooth,
              {{"Constant", Shake::SmoothTypes::Constant}, {"EaseIn", Shake::SmoothTypes::EaseIn},
               {"EaseOut", Shake::SmoothTypes::EaseOut}, {"EaseInOut", Shake::SmoothTypes::EaseInOut}});
    type.Enum("noise", &Shake::noise, {{"Perlin", Shake::NoiseTypes::Perlin}, {"Sin", Shake::NoiseTypes::Sin}});
    type.Field("moveExtent", &Shake::moveExtent);
    type.Field("rotateExtent", &Shake::rotateExtent);
    type.Field("speed", &Shake::speed);
    type.Field("loop", &Shake::loop);
    type.Field("duration", &Shake::duration);
}
