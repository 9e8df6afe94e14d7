/*
 * Pops short-lived copies of a template element. Pop takes a clone, places it, draws its random
 * tilt, duration and scale, and starts a fade and a growth tween of equal length. A delayed call
 * then returns the clone, and OnUnclone ends whatever tweens it still has.
 */
#include "tarvo-tools/menus/utils/UiPopable.h"

#include "brisk/helpers/RangeField.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus::Utils {

void UiPopable::Pop(engine::Vector3 _position) {
    if (!canvasGroup) {
        engine::Log::Error(engine::Log::Format("UiPopable on \"{0}\": no canvasGroup is set", name()));
        return;
    }
    UiPopable* copy = Clone();
    if (!copy) return;
    engine::Transform& placed = copy->transform();
    placed.SetPosition(_position);
    placed.SetEulerAngles({0, 0, rotationRange.Random()});
    const float duration = durationRange.Random();

    engine::CanvasGroup* group = copy->canvasGroup.Get();
    // Opacity and scale are set to zero before their tweens are created, so the copy starts out
    // invisible and grows from nothing.
    group->alpha = 0;
    engine::Tweens::Fade(group, 1.0f, duration).SetEase(alphaAnimationCurve);
    placed.SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(&placed, engine::Vector3::one() * scaleRange.Random(), duration).SetEase(scaleAnimationCurve);

    const engine::Ref<UiPopable> popped(copy);
    // This delay runs on unscaled time, so in a slowed game it can end before the tweens do.
    engine::Tweens::DelayedCall(duration, [popped] {
        if (UiPopable* done = popped.Get()) done->Unclone();
    }).SetUpdate(true);
}

void UiPopable::OnUnclone() {
    // The growth tween targets the transform and the fade targets the canvas group, so each needs
    // its own kill.
    engine::Tweens::Kill(&transform());
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::Tweens::Kill(group);
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::UiPopable) {
    using UiPopable = TarvoTools::Menus::Utils::UiPopable;
    type.Base<engine::Behaviour>();
    type.Field("canvasGroup", &UiPopable::canvasGroup);
    BriskKit::AddRangeField(type, "durationRange", &UiPopable::durationRange);
    BriskKit::AddRangeField(type, "scaleRange", &UiPopable::scaleRange);
    BriskKit::AddRangeField(type, "rotationRange", &UiPopable::rotationRange);
    type.Field("alphaAnimationCurve", &UiPopable::alphaAnimationCurve);
    type.Field("scaleAnimationCurve", &UiPopable::scaleAnimationCurve);
}
