#pragma once

namespace engine {

/// One step of the critically damped spring behind every SmoothDamp (scalar and vector): moves
/// `current` towards `current - change` over deltaTime with a spring that settles in about
/// smoothTime (> 0), updating velocity. T is float or an engine vector. Speed capping and the
/// overshoot guard are the caller's.
template <class T>
T SpringStep(T current, T change, T& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial fit of exp(-x), accurate for the step sizes a frame loop produces.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    return current - change + (change + temp) * decay;
}

}  // namespace engine
