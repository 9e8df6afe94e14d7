/*
 * Runs a pose tween and a fade on one sequence, so a single callback covers both. Derived classes
 * supply the pose, and `Fade` supplies the alpha.
 */
#include "tarvo-tools/menus/transitions/PoseFade.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/menus/transitions/BodyParts.h"

namespace TarvoTools::Menus::Transitions {

void PoseFade::Play(Menu& menu, std::function<void()> callback) {
    engine::Sequence& sequence = StartSequence(std::move(callback));
    if (engine::RectTransform* rect = BodyRectTransform(menu, *this))
        AppendPose(sequence, *rect);
    else
        sequence.AppendInterval(duration);
    // Inserted at a set time, so it overlaps the pose instead of following it. With `duration`
    // 0.25, `fadeDelay` 0 and `fadeDuration` 0.5, it runs from 0 to 0.125 seconds. Fractions that
    // add up to more than 1 make the whole sequence outlast `duration`.
    InsertFade(sequence, menu, duration * fadeDelay, duration * fadeDuration);
}

void PoseFade::SetToFrom(Menu& menu) {
    if (engine::RectTransform* rect = BodyRectTransform(menu, *this)) SetPoseFrom(*rect);
    // Runs even without a rectangle, since the alpha can still be set.
    Fade::SetToFrom(menu);
}

void PoseFade::SetToTo(Menu& menu) {
    if (engine::RectTransform* rect = BodyRectTransform(menu, *this)) SetPoseTo(*rect);
    Fade::SetToTo(menu);
}

}  // namespace TarvoTools::Menus::Transitions

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transitions::PoseFade) {
    using TarvoTools::Menus::Transitions::PoseFade;
    type.Base<TarvoTools::Menus::Transitions::Fade>();
    type.Field("fadeDuration", &PoseFade::fadeDuration);
    type.Field("fadeDelay", &PoseFade::fadeDelay);
}
