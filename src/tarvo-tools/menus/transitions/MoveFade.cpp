/*
 * Supplies the sliding pose for `PoseFade`, which drives these methods and adds the fade. Offsets
 * are turned into anchored positions from the body's current size, so one asset suits bodies of
 * different sizes.
 */
#include "tarvo-tools/menus/transitions/MoveFade.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/menus/transitions/EaseField.h"

namespace TarvoTools::Menus::Transitions {
namespace {

/// `offset` in sizes of the rectangle, as it measures now.
engine::Vector2 InSizes(const engine::RectTransform& rect, engine::Vector2 offset) { return offset * rect.rect().size(); }

}  // namespace

void MoveFade::AppendPose(engine::Sequence& sequence, engine::RectTransform& rect) {
    // Measured once per play: a body that is resized during the slide keeps this end point. For a
    // body 800 wide, a `moveFrom` of (1, 0) starts at x = 800 and a `moveTo` of (0, 0) ends at 0.
    const engine::Vector2 end = InSizes(rect, moveTo);
    // The tween is given only its end, so the start has to be set on the rectangle first.
    SetPoseFrom(rect);
    sequence.Append(engine::Tweens::AnchorPos(&rect, end, duration).SetEase(moveEase));
}

void MoveFade::SetPoseFrom(engine::RectTransform& rect) { rect.SetAnchoredPosition(InSizes(rect, moveFrom)); }

void MoveFade::SetPoseTo(engine::RectTransform& rect) { rect.SetAnchoredPosition(InSizes(rect, moveTo)); }

}  // namespace TarvoTools::Menus::Transitions

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transitions::MoveFade) {
    using TarvoTools::Menus::Transitions::MoveFade;
    type.Base<TarvoTools::Menus::Transitions::PoseFade>();
    type.Field("moveFrom", &MoveFade::moveFrom);
    type.Field("moveTo", &MoveFade::moveTo);
    TarvoTools::Menus::Transitions::AddEaseField(type, "moveEase", &MoveFade::moveEase);
}
