#pragma once
#include "engine/math/Vector2.h"

namespace TarvoTools::TouchInput {

/// One finger that is down, as the touch manager tracks it from touch down to release. Positions are
/// screen pixels, origin bottom-left.
struct FingerTouch {
    /// The platform's finger identifier, also the record's slot in the manager.
    int id = 0;
    engine::Vector2 current;
    /// Position in the previous processed frame (equal to `current` in the frame of the touch down).
    engine::Vector2 previous;
    engine::Vector2 start;
    /// Seconds of scaled time the finger has been held.
    float holdDuration = 0.0f;
    /// Over an interactive user-interface element, as the UI event system reports for this finger.
    bool isOverUI = false;

    /// Movement in this frame.
    engine::Vector2 delta() const { return current - previous; }
    /// Total displacement since the touch down.
    engine::Vector2 diff() const { return current - start; }
};

}  // namespace TarvoTools::TouchInput
