/*
 * Reads and moves the edges of a UI rectangle through its anchored position, size and pivot. The
 * getters derive corner offsets, the corner setters turn a wanted offset into a shift of size and
 * position, and the edge setters change one coordinate through them.
 */
#include "tarvo-tools/core/extensions/RectTransformX.h"

namespace TarvoTools::Core::Extensions {

engine::Vector2 RectTransformX::GetOffsetMin(const engine::RectTransform& rt) {
    return rt.anchoredPosition() - rt.sizeDelta() * rt.pivot();
}

engine::Vector2 RectTransformX::GetOffsetMax(const engine::RectTransform& rt) {
    return rt.anchoredPosition() + rt.sizeDelta() * (engine::Vector2::one() - rt.pivot());
}

void RectTransformX::SetOffsetMin(engine::RectTransform& rt, engine::Vector2 offset) {
    const engine::Vector2 shift = offset - GetOffsetMin(rt);
    // With pivot 0.5, a shift of 10 takes width 100 to 90 and moves the position by 5, which
    // leaves the upper-right corner where it was.
    rt.SetSizeDelta(rt.sizeDelta() - shift);
    rt.SetAnchoredPosition(rt.anchoredPosition() + shift * (engine::Vector2::one() - rt.pivot()));
}

void RectTransformX::SetOffsetMax(engine::RectTransform& rt, engine::Vector2 offset) {
    const engine::Vector2 shift = offset - GetOffsetMax(rt);
    rt.SetSizeDelta(rt.sizeDelta() + shift);
    rt.SetAnchoredPosition(rt.anchoredPosition() + shift * rt.pivot());
}

void RectTransformX::SetLeft(engine::RectTransform& rt, float v) { SetOffsetMin(rt, {v, GetOffsetMin(rt).y}); }
void RectTransformX::SetRight(engine::RectTransform& rt, float v) { SetOffsetMax(rt, {-v, GetOffsetMax(rt).y}); }
void RectTransformX::SetTop(engine::RectTransform& rt, float v) { SetOffsetMax(rt, {GetOffsetMax(rt).x, -v}); }
void RectTransformX::SetBottom(engine::RectTransform& rt, float v) { SetOffsetMin(rt, {GetOffsetMin(rt).x, v}); }

}  // namespace TarvoTools::Core::Extensions
