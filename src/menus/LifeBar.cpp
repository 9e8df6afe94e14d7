/*
 * Shows the convoy's life as a smoothed bar, a number and a pulsing icon. On show, the bar and
 * number take the convoy's present values at once; after that Update follows the convoy each
 * frame, gliding the bar and rewriting the number only when it changes. The floating counter is
 * moved separately, by calls to UpdateFloatingLifePosition. Without a current convoy the last
 * values stay.
 */
#include "menus/LifeBar.h"

#include <string>

#include "brisk/helpers/RangeField.h"
#include "convoys/Convoy.h"
#include "convoys/RunningLevel.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "menus/RequiredReference.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace Menus {
namespace {

constexpr float PulseStartScale = 3.0f;
constexpr float PulseDuration = 0.25f;

}  // namespace

void LifeBar::OnShowStart() {
    Menu::OnShowStart();
    const Convoys::Convoy* convoy = Convoys::RunningLevel::CurrentConvoy();
    if (!convoy) return;
    bCount = convoy->Life();
    WriteCount();
    // Current and target start equal, so the bar does not glide in from an earlier value, and the
    // count set above keeps the first Update from pulsing.
    lifeBarCurrent = lifeBarTarget = convoy->LifePercent();
    SetBarScale();
}

void LifeBar::Update() {
    const Convoys::Convoy* convoy = Convoys::RunningLevel::CurrentConvoy();
    if (!convoy) return;
    lifeBarTarget = convoy->LifePercent();
    // SmoothDamp keeps its speed in `lifeBarSmoothVelocity` between frames, so the same variable
    // must be passed each time.
    lifeBarCurrent = engine::Mathf::SmoothDamp(lifeBarCurrent, lifeBarTarget, lifeBarSmoothVelocity,
                                               lifeBarSmoothDuration, engine::Time::deltaTime());
    SetBarScale();
    // The bar has to glide on frames without a change of count too, so this return comes after it.
    if (bCount == convoy->Life()) return;
    bCount = convoy->Life();
    WriteCount();
    Pulse();
}

void LifeBar::UpdateFloatingLifePosition(engine::Vector3 _position, bool _force) {
    const TarvoTools::CameraManager::CameraManager* manager = TarvoTools::CameraManager::CameraManager::LiveInstance();
    const engine::Camera* camera = manager ? manager->Camera() : nullptr;
    engine::Transform* floating = RequiredReference(floatingLifeTransform, *this, "LifeBar.floatingLifeTransform");
    if (!camera || !floating) return;
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(_position);
    if (_force) {
        floating->SetPosition(screenPoint);
        return;
    }
    floating->SetPosition(engine::Vector3::SmoothDamp(floating->position(), screenPoint, moveSmoothVelocity, moveSmoothTime,
                                                      engine::Time::deltaTime()));
}

void LifeBar::WriteCount() {
    if (engine::Text* text = RequiredReference(countText, *this, "LifeBar.countText")) text->text = std::to_string(bCount);
}

void LifeBar::SetBarScale() {
    if (engine::Transform* bar = RequiredReference(lifeBarTransform, *this, "LifeBar.lifeBarTransform")) {
        engine::Vector3 scale = bar->localScale();
        // Only y changes. With a range of 0.2 to 1, a fraction of 0.5 gives a scale of 0.6.
        scale.y = lifeBarRange.Lerp(lifeBarCurrent);
        bar->SetLocalScale(scale);
    }
}

void LifeBar::Pulse() {
    engine::Transform* icon = RequiredReference(lifeTransform, *this, "LifeBar.lifeTransform");
    if (!icon) return;
    // An earlier pulse still running would write the same scale against the new one, so it is
    // ended first.
    pulse.Kill();
    icon->SetLocalScale(engine::Vector3(PulseStartScale, PulseStartScale, PulseStartScale));
    // OutBack runs a little past its target: the icon dips below 1 before it settles there.
    pulse = engine::Tweens::Scale(icon, engine::Vector3::one(), PulseDuration).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::LifeBar) {
    using Menus::LifeBar;
    type.Base<TarvoTools::Menus::Menu>();
    type.Field("floatingLifeTransform", &LifeBar::floatingLifeTransform);
    type.Field("lifeTransform", &LifeBar::lifeTransform);
    type.Field("moveSmoothTime", &LifeBar::moveSmoothTime);
    type.Field("countText", &LifeBar::countText);
    type.Field("lifeBarTransform", &LifeBar::lifeBarTransform);
    type.Field("lifeBarSmoothDuration", &LifeBar::lifeBarSmoothDuration);
    BriskKit::AddRangeField(type, "lifeBarRange", &LifeBar::lifeBarRange);
}
