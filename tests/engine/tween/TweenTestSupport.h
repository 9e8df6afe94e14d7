#pragma once
#include <gtest/gtest.h>

#include "engine/loop/Simulation.h"
#include "engine/tween/Tweens.h"

namespace engine {

/// A fresh engine with no tweens; `Step` advances tweens the way the loop does once per frame.
class TweenTest : public ::testing::Test {
protected:

    static void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) Tweens::Update(seconds, seconds);
    }
    /// A linear float tween of `value` from its current value to `end`.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    Simulation simulation_;
};

}  // namespace engine
