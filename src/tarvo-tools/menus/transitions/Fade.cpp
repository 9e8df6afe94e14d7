/*
 * Fades a menu's body by tweening the alpha of its opacity group. `Play` starts a fresh sequence
 * and lets `InsertFade` fill it; `PoseFade` calls the same helper to lay a shorter fade beside its
 * own tween.
 */
#include "tarvo-tools/menus/transitions/Fade.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/menus/transitions/BodyParts.h"
#include "tarvo-tools/menus/transitions/EaseField.h"

namespace TarvoTools::Menus::Transitions {

void Fade::Play(Menu& menu, std::function<void()> callback) {
    InsertFade(StartSequence(std::move(callback)), menu, 0.0f, duration);
}

void Fade::InsertFade(engine::Sequence& sequence, Menu& menu, float start, float length) {
    engine::CanvasGroup* group = BodyCanvasGroup(menu, *this);
    if (!group) {
        // An empty stretch of the same length keeps the completion callback on time: with start 0
        // and length 0.25 it still comes after 0.25 seconds.
        sequence.Insert(start, engine::Tweens::CreateSequence().AppendInterval(length));
        return;
    }
    // Set now, not when the tween begins, so a fade with a later `start` doesn't show the old
    // alpha while it waits.
    group->alpha = fadeFrom;
    sequence.Insert(start, engine::Tweens::Fade(group, fadeTo, length).SetEase(fadeEase));
}

void Fade::SetToFrom(Menu& menu) {
    if (engine::CanvasGroup* group = BodyCanvasGroup(menu, *this)) group->alpha = fadeFrom;
}

void Fade::SetToTo(Menu& menu) {
    if (engine::CanvasGroup* group = BodyCanvasGroup(menu, *this)) group->alpha = fadeTo;
}

}  // namespace TarvoTools::Menus::Transitions

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Transitions::Fade) {
    using TarvoTools::Menus::Transitions::Fade;
    type.Base<TarvoTools::Menus::Transition>();
    type.Field("duration", &Fade::duration);
    type.Field("fadeFrom", &Fade::fadeFrom);
    type.Field("fadeTo", &Fade::fadeTo);
    TarvoTools::Menus::Transitions::AddEaseField(type, "fadeEase", &Fade::fadeEase);
}
