/*
 * Adds a second endless sequence beside the one of `Pulse`. `Pulse::Awake` reaches
 * `StartSequences` through the virtual call, and both loops get the same start time, so their
 * phases stay tied.
 */
#include "tarvo-tools/menus/foundations/PulseRotation.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "tarvo-tools/menus/foundations/ZRotationTween.h"

namespace TarvoTools::Menus {

void PulseRotation::StartSequences(float startTime) {
    Pulse::StartSequences(startTime);
    sequenceRotation = engine::Tweens::CreateSequence();
    sequenceRotation.SetUpdate(true);
    sequenceRotation.SetLoops(-1, engine::LoopType::Yoyo);
    // One swing lasts a whole `frequency`, so rocking there and back spans two breaths. With
    // `frequency` 2, `rotationDelta` 10 and a start at 0.5 s, the angle begins at -7.5 degrees.
    if (engine::Transform* element = transform.Get())
        sequenceRotation.Insert(0.0f, ZRotationTween(*element, -rotationDelta, rotationDelta, frequency));
    if (startTime > 0.0f) sequenceRotation.Goto(startTime, true);
}

void PulseRotation::OnDestroy() {
    sequenceRotation.Kill();
    Pulse::OnDestroy();
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::PulseRotation) {
    using TarvoTools::Menus::PulseRotation;
    type.Base<TarvoTools::Menus::Pulse>();
    type.Field("rotationDelta", &PulseRotation::rotationDelta);
}
