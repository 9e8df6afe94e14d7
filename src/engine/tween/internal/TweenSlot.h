#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenProperty.h"

namespace engine::tween {

/// The state of one tween or sequence in the preallocated pools.
struct TweenSlot {
    std::uint32_t generation = 1;
    bool active = false;
    bool isSequence = false;
    bool playing = true;
    bool completed = false;
    bool autoKill = true;
    bool unscaled = false;
    bool started = false;       // start values captured
    bool hasOwner = false;      // lifetime bound to `owner`
    bool targetLost = false;    // owner died while nested in a sequence
    std::uint64_t bornInUpdate = 0;

    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    float startInParent = 0.0f;
    float lastAppendStart = 0.0f;  // where a Join starts
    int lastLoop = 0;

    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve curve;

    float position = 0.0f;  // seconds since start, delay included

    Ref<Object> owner;
    TweenProperty property;
    std::function<float()> customGet;
    std::function<void(float)> customSet;
    float from[4] = {};
    float to[4] = {};

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine::tween
