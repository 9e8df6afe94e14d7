/*
 * Switches a star between dark and lit by driving the opacity and scale of its lit image. Both
 * tweens are kept as members so that Reset and Unlock can stop a running animation before writing
 * new values.
 */
#include "menus/Star.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "menus/RequiredReference.h"

namespace Menus {
namespace {

constexpr float FadeDuration = 0.25f;
constexpr float SwellStartScale = 3.0f;
constexpr float SwellDuration = 0.5f;

}  // namespace

void Star::Reset() {
    isUnlocked = false;
    // Killed before alpha is written, otherwise a fade still running would light the star again.
    StopAnimation();
    if (engine::CanvasGroup* lit = RequiredReference(completeCanvasGroup, *this, "Star.completeCanvasGroup")) lit->alpha = 0.0f;
}

void Star::Unlock() {
    // Set before the reference check, so a star without its group still counts as unlocked.
    isUnlocked = true;
    StopAnimation();
    engine::CanvasGroup* lit = RequiredReference(completeCanvasGroup, *this, "Star.completeCanvasGroup");
    if (!lit) return;
    lit->alpha = 0.0f;
    fade = engine::Tweens::Fade(lit, 1.0f, FadeDuration).SetUpdate(true);
    lit->transform().SetLocalScale(engine::Vector3(SwellStartScale, SwellStartScale, SwellStartScale));
    swell = engine::Tweens::Scale(&lit->transform(), engine::Vector3::one(), SwellDuration)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
}

void Star::StopAnimation() {
    fade.Kill();
    swell.Kill();
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::Star) {
    type.Base<engine::Behaviour>();
    type.Field("completeCanvasGroup", &Menus::Star::completeCanvasGroup);
}
