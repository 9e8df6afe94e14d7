#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame. Positions are pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f, 0.0f};
    /// Movement since the previous frame.
    Vector2 deltaPosition{0.0f, 0.0f};
    /// Seconds since this finger's previous change.
    float deltaTime = 0.0f;
};

}  // namespace engine
