#pragma once
#include "engine/core/RectTransform.h"
#include "engine/math/Vector2.h"

namespace TarvoTools::Core::Extensions {

/// Edge insets of a UI rectangle, measured from its anchors.
class RectTransformX {
public:
    /// The lower-left corner relative to the lower-left anchor.
    static engine::Vector2 GetOffsetMin(const engine::RectTransform& rt);
    /// The upper-right corner relative to the upper-right anchor.
    static engine::Vector2 GetOffsetMax(const engine::RectTransform& rt);
    /// Moves the lower-left corner to `offset` from its anchor, keeping the upper-right one.
    static void SetOffsetMin(engine::RectTransform& rt, engine::Vector2 offset);
    /// Moves the upper-right corner to `offset` from its anchor, keeping the lower-left one.
    static void SetOffsetMax(engine::RectTransform& rt, engine::Vector2 offset);

    /// Lower-left offset's x = v.
    static void SetLeft(engine::RectTransform& rt, float v);
    /// Upper-right offset's x = −v.
    static void SetRight(engine::RectTransform& rt, float v);
    /// Upper-right offset's y = −v.
    static void SetTop(engine::RectTransform& rt, float v);
    /// Lower-left offset's y = v.
    static void SetBottom(engine::RectTransform& rt, float v);
};

}  // namespace TarvoTools::Core::Extensions
