/*
 * Plays the lose screen: the title is made invisible as the show starts, and once the show has
 * ended an explosion plays and the title pops in after a delay. HoldsOffer tells the level's lose
 * state whether to wait before it goes on.
 */
#include "menus/Lose.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "menus/RequiredReference.h"

namespace Menus {
namespace {

constexpr float TitleDelay = 0.25f;
constexpr float TitleStartScale = 0.25f;
constexpr float TitleDuration = 0.5f;

}  // namespace

bool Lose::HoldsOffer() const {
    // An offer that is unset or gone counts as none, and so does one under an inactive parent.
    const engine::SceneObject* object = offer.Get();
    return object && object->activeInHierarchy();
}

void Lose::OnShowStart() {
    Menu::OnShowStart();
    if (engine::CanvasGroup* title = RequiredReference(titleCanvasGroup, *this, "Lose.titleCanvasGroup")) title->alpha = 0.0f;
}

void Lose::OnShowEnd() {
    Menu::OnShowEnd();
    if (engine::ParticleSystem* explosion = RequiredReference(explosionParticleSystem, *this, "Lose.explosionParticleSystem"))
        explosion->Play();
    // Held by handle: the title may be gone by the time the call comes.
    engine::Tweens::DelayedCall(TitleDelay, [title = titleCanvasGroup] {
        engine::CanvasGroup* group = title.Get();
        if (!group) return;
        engine::Transform& transform = group->transform();
        // The title is still invisible here, so the jump to a quarter size is not seen. After the
        // 0.25 delay and 0.5 of growth it is complete, 0.75 seconds after the show ends.
        transform.SetLocalScale(engine::Vector3(TitleStartScale, TitleStartScale, TitleStartScale));
        engine::Tweens::Scale(&transform, engine::Vector3::one(), TitleDuration).SetEase(engine::Ease::OutBack).SetUpdate(true);
        engine::Tweens::Fade(group, 1.0f, TitleDuration).SetUpdate(true);
    }).SetUpdate(true);
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::Lose) {
    using Menus::Lose;
    type.Base<TarvoTools::Menus::Menu>();
    type.Field("explosionParticleSystem", &Lose::explosionParticleSystem);
    type.Field("titleCanvasGroup", &Lose::titleCanvasGroup);
    type.Field("offer", &Lose::offer);
}
