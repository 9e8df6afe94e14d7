#include "engine/math/Mathf.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/math/SpringStep.h"

namespace engine::Mathf {
namespace {

// Float-to-int conversion is undefined outside the int range; saturate instead.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

float Round(float value) {
    // In double, value + 0.5 is exact for every float, so nothing just below a half rounds up.
    const double exact = value;
    double rounded = std::floor(exact + 0.5);
    if (rounded - exact == 0.5 && std::fmod(rounded, 2.0) != 0.0) rounded -= 1.0;
    return std::copysign(static_cast<float>(rounded), value);
}

int RoundToInt(float value) { return SaturateToInt(Round(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(static_cast<double>(value))); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float output = SpringStep(current, change, currentVelocity, smoothTime, deltaTime);
    if ((target - current > 0.0f) == (output > target)) {
        // Reached or passed the target: stop on it. The velocity is set to zero outright; deriving
        // it from the step would divide by a zero deltaTime while the game is paused.
        currentVelocity = 0.0f;
        return target;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) throw std::out_of_range("Mathf::NextPowerOfTwo: no int power of two is >= " + std::to_string(value));
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

float GammaToLinearSpace(float value) {
    return value <= 0.04045f ? value / 12.92f : Pow((value + 0.055f) / 1.055f, 2.4f);
}

float LinearToGammaSpace(float value) {
    return value <= 0.0031308f ? value * 12.92f : 1.055f * Pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace engine::Mathf
