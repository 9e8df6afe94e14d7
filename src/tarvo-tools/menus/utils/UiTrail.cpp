/*
 * Moves a trail renderer along with a UI element by projecting the element's screen position into
 * the world every LateUpdate. Show, Hide and ClearTrail only raise the clearTrail flag as far as
 * the drawn points go; LateUpdate consumes it after moving the trail.
 */
#include "tarvo-tools/menus/utils/UiTrail.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace TarvoTools::Menus::Utils {

void UiTrail::Awake() {
    // Kept because LateUpdate overwrites the renderer's time.
    if (const engine::TrailRenderer* trail = trailRenderer.Get())
        trailTimeDefault = trail->time;
    else
        engine::Log::Error(engine::Log::Format("UiTrail on \"{0}\": no trailRenderer is set", name()));
}

void UiTrail::Show() { SetTrailActive(true); }

void UiTrail::Hide() { SetTrailActive(false); }

void UiTrail::SetTrailActive(bool active) {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->sceneObject().SetActive(active);
    clearTrail = true;
}

void UiTrail::LateUpdate() {
    engine::TrailRenderer* trail = trailRenderer.Get();
    const engine::Transform* target = targetTransform.Get();
    // Returning here leaves a clear request pending until both references are set.
    if (!trail || !target) return;
    // Without a main camera there is no ray to follow; the trail stays where it is.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Ray ray = camera->ScreenPointToRay(target->position());
        transform().SetPosition(ray.GetPoint(trailCameraDistance));
    }
    const float alpha = targetCanvasGroup ? targetCanvasGroup->alpha : 1.0f;
    // Scaled from the stored default, not the current time, so the fade does not compound over
    // frames: a default of 0.5 at alpha 0.5 stays 0.25.
    trail->time = trailTimeDefault * alpha;
    // Clearing comes after the move, so points recorded at the old place are not joined to the new
    // one.
    if (clearTrail) {
        trail->Clear();
        clearTrail = false;
    }
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::UiTrail) {
    using UiTrail = TarvoTools::Menus::Utils::UiTrail;
    type.Base<engine::Behaviour>();
    type.Field("trailRenderer", &UiTrail::trailRenderer);
    type.Field("targetTransform", &UiTrail::targetTransform);
    type.Field("targetCanvasGroup", &UiTrail::targetCanvasGroup);
    type.Field("trailCameraDistance", &UiTrail::trailCameraDistance);
    type.Field("clearTrail", &UiTrail::clearTrail);
    type.Method("Show", &UiTrail::Show);
    type.Method("Hide", &UiTrail::Hide);
    type.Method("ClearTrail", &UiTrail::ClearTrail);
}
