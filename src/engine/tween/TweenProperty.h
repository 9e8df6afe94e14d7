#pragma once

namespace engine {

class Object;

/// Reads and writes up to four float channels of a tween's target. Plain function pointers, so the
/// built-in shortcuts store no closures and never allocate.
struct TweenProperty {
    int channels = 0;
    void (*get)(Object* target, float* out) = nullptr;
    void (*set)(Object* target, const float* value) = nullptr;
};

}  // namespace engine
