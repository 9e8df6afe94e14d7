/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * Each setter stores its values and calls Changed, which places this transform, notifies the
 * object's components and repeats for its children. Sizes are not cached: rect works them out
 * through the parents on each call.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 value) { anchorMin_ = value; Changed(); }
void RectTransform::SetAnchorMax(Vector2 value) { anchorMax_ = value; Changed(); }
void RectTransform::SetPivot(Vector2 value) { pivot_ = value; Changed(); }
void RectTransform::SetAnchoredPosition(Vector2 value) { anchoredPosition_ = value; Changed(); }
void RectTransform::SetSizeDelta(Vector2 value) { sizeDelta_ = value; Changed(); }

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - offsetMin();
    // With pivot 0.5, size 100 and position 0, moving the minimum from -50 to -30 gives size 80
    // and position 10, so the maximum stays at 50.
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (Vector2{1.0f, 1.0f} - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Changed();
}

Rect RectTransform::parentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{0.0f, 0.0f, 0.0f, 0.0f};
}

Rect RectTransform::rect() const {
    const Rect parentArea = parentRect();
    // Anchors 0 and 1 in a parent 200 wide with size delta -20 give 180; equal anchors leave the
    // size delta alone.
    const float width = parentArea.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float height = parentArea.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect{-pivot_.x * width, -pivot_.y * height, width, height};
}

void RectTransform::Changed() {
    // The pivot sits at the anchors' reference point plus the anchored position, inside the
    // parent's rectangle (whose origin is the parent's pivot).
    const Rect parentArea = parentRect();
    const Vector2 anchorReference{
        parentArea.x + parentArea.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
        parentArea.y + parentArea.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    const Vector3 local = localPosition();
    SetLocalPosition({anchorReference.x + anchoredPosition_.x, anchorReference.y + anchoredPosition_.y, local.z});
    for (std::size_t i = 0; i < sceneObject().componentCount(); ++i)
        sceneObject().GetComponentAt(i)->OnRectTransformDimensionsChange();
    // Children measure against this rectangle, so they follow it. A child with a plain Transform
    // ends the walk on its branch.
    for (std::size_t i = 0; i < childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->Changed();
}

}  // namespace engine
