#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The transform of a UI object: a rectangle placed by anchors (fractions of the parent rectangle),
/// a pivot (fraction of its own), a position of the pivot relative to the anchors and a size delta.
class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    /// Lower-left corner of the rectangle relative to the lower-left anchor.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    /// Upper-right corner of the rectangle relative to the upper-right anchor.
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2{1.0f, 1.0f} - pivot_); }
    /// Moves one corner, keeping the other where it is (size delta and anchored position change).
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    /// The rectangle in local space (relative to the pivot), from the parent's rectangle; a rect
    /// transform without a rect-transform parent measures its anchors against a zero-size rectangle.
    Rect rect() const;
    /// Parent rectangle used for anchoring (zero-size for a root).
    Rect parentRect() const;

private:
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
