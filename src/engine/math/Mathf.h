#pragma once

#include <cmath>
#include <limits>

namespace engine::Mathf {

/// Float constants. Angles everywhere in the engine are in degrees; multiply by Deg2Rad before
/// handing one to the radian trigonometry below.
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// Smallest positive normal float: the threshold below which a value counts as zero.
inline constexpr float Epsilon = std::numeric_limits<float>::min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
constexpr int Abs(int value) { return value < 0 ? -value : value; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

/// Sign of a value, +1 for zero (so a direction derived from it is never null).
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// Interpolates from a to b with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

/// Hermite ease between from and to, t clamped to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

/// Moves current towards target by at most maxDelta, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

/// True when a and b differ by no more than float noise at their magnitude.
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Radian trigonometry and common functions, as in the C library, in float.
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float value) { return std::asin(value); }
inline float Acos(float value) { return std::acos(value); }
inline float Atan(float value) { return std::atan(value); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Sqrt(float value) { return std::sqrt(value); }
inline float Pow(float base, float exponent) { return std::pow(base, exponent); }
inline float Exp(float power) { return std::exp(power); }
inline float Log(float value) { return std::log(value); }
inline float Log(float value, float base) { return std::log(value) / std::log(base); }
inline float Log10(float value) { return std::log10(value); }
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }

/// Rounds to the nearest integer, halves to the even one (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
float Round(float value);
/// Round() as an int; values beyond the int range saturate, NaN gives 0.
int RoundToInt(float value);
/// Floor as an int; values beyond the int range saturate, NaN gives 0.
int FloorToInt(float value);
/// Ceiling as an int; values beyond the int range saturate, NaN gives 0.
int CeilToInt(float value);

/// Wraps t into [0, length]: a sawtooth of period length.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
/// Shortest signed difference from current to target, in degrees within (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
/// Lerp for angles in degrees: goes the short way round, t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
/// MoveTowards for angles in degrees, going the short way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

/// Critically damped spring from current towards target reaching it in about smoothTime seconds,
/// with speed capped at maxSpeed; currentVelocity carries state between calls. Never overshoots.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
/// SmoothDamp without a speed cap.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}
/// SmoothDamp for angles in degrees, going the short way round.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

/// Smooth 2D gradient noise in [0, 1]; the same (x, y) always gives the same value.
/// Non-finite coordinates give 0.5.
float PerlinNoise(float x, float y);

/// Smallest power of two >= value (0 for value <= 0). Throws std::out_of_range above 2^30.
int NextPowerOfTwo(int value);
constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

/// sRGB transfer functions for one colour channel in [0, 1].
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

}  // namespace engine::Mathf
