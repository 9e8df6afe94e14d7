/*
 * Supplies the scaling pose for `PoseFade`, which calls these methods and adds the fade. Unlike
 * the sliding pose, it doesn't depend on the size of the body.
 */
#include "tarvo-tools/menus/transitions/ScaleFade.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/menus/transitions/EaseField.h"

namespace TarvoTools::Menus::Transitions {
namespace {

engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

}  // namespace

void ScaleFade::AppendPose(engine::Sequence& sequence, engine::RectTransform& rect) {
    // Must come before the tween, which is given only the end scale.
    SetPoseFrom(rect);
    // With the default `OutBack` curve the body grows past `scaleTo` and then settles back, so the
    // scale briefly exceeds 1 on the default settings.
    sequence.Append(engine::Tweens::Scale(&rect, Uniform(scaleTo), duration).SetEase(scaleEase));
}

void ScaleFade::SetPoseFrom(engine::RectTransform& rect) { rect.SetLocalScale(Uniform(scaleFrom)); }

void ScaleFade::SetPoseTo(engine::RectTransform& rect) { rect.SetLocalScale(Uniform(scaleTo)); }

}  // namespace TarvoTools::Menus::Transitions

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transitions::ScaleFade) {
    using TarvoTools::Menus::Transitions::ScaleFade;
    type.Base<TarvoTools::Menus::Transitions::PoseFade>();
    type.Field("scaleFrom", &ScaleFade::scaleFrom);
    type.Field("scaleTo", &ScaleFade::scaleTo);
    TarvoTools::Menus::Transitions::AddEaseField(type, "scaleEase", &ScaleFade::scaleEase);
}
