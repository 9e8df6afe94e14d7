#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace engine {

/// What a pointer handler learns about the finger that reached it.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    /// Where the finger went down.
    Vector2 pressPosition{0.0f, 0.0f};
    /// The object the raycast hit (the handler may sit on one of its parents).
    Ref<SceneObject> hitObject;
};

}  // namespace engine
