/*
 * Builds one endless yoyo sequence that carries both the fade and the scale. `Awake` reports
 * missing references and picks the start time, `StartSequences` sets the low pose and builds the
 * rise from it, and `OnDestroy` kills the loop. `StartSequences` is virtual, so a derived class
 * can add loops that get the same start time.
 */
#include "tarvo-tools/menus/foundations/Pulse.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus {

void Pulse::Awake() {
    if (fadeDelta != 0.0f && !canvasGroup)
        engine::Log::Error(engine::Log::Format("Pulse on \"{0}\": fadeDelta is set but there is no opacity group", name()));
    if (scaleDelta != 0.0f && !transform)
        engine::Log::Error(engine::Log::Format("Pulse on \"{0}\": scaleDelta is set but there is no element to scale", name()));
    // The random start falls within the first rise, which lasts half a `frequency`.
    StartSequences(randomStart ? engine::Random::Range(0.0f, frequency * 0.5f) : 0.0f);
}

void Pulse::StartSequences(float startTime) {
    const float half = frequency * 0.5f;
    sequence = engine::Tweens::CreateSequence();
    sequence.SetUpdate(true);
    sequence.SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // The tween is given only its end value, so the low must be set first. With `frequency` 2
        // and `fadeDelta` 0.3, alpha climbs from 0.7 to 1 in one second and yoyos back in the
        // next.
        group->alpha = 1.0f - fadeDelta;
        sequence.Insert(0.0f, engine::Tweens::Fade(group, 1.0f, half).SetEase(engine::Ease::InOutSine));
    }
    if (engine::Transform* element = transform.Get()) {
        const float low = 1.0f - scaleDelta;
        // Replaces the scale the element was authored with: the swing ends at 1 on all axes.
        element->SetLocalScale({low, low, low});
        sequence.Insert(0.0f, engine::Tweens::Scale(element, engine::Vector3::one(), half).SetEase(engine::Ease::InOutSine));
    }
    if (startTime > 0.0f) sequence.Goto(startTime, true);
}

void Pulse::OnDestroy() { sequence.Kill(); }

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Pulse) {
    using TarvoTools::Menus::Pulse;
    type.Base<engine::Behaviour>();
    type.Field("frequency", &Pulse::frequency);
    type.Field("fadeDelta", &Pulse::fadeDelta);
    type.Field("scaleDelta", &Pulse::scaleDelta);
    type.Field("canvasGroup", &Pulse::canvasGroup);
    type.Field("transform", &Pulse::transform);
    type.Field("randomStart", &Pulse::randomStart);
}
