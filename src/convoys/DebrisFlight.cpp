/*
 * Turns one tweened number into the whole pose of a flying explosion piece, and switches the piece
 * off when the tween completes.
 */
#include "convoys/DebrisFlight.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace Convoys {

void DebrisFlight::Apply(float value) {
    progress = value;
    engine::Transform* piece = target.Get();
    if (!piece) return;
    // Offsets and angles use the clamped value, so they stay between their two ends, while the
    // curves are evaluated with the raw one.
    const float blend = engine::Mathf::Clamp01(value);
    piece->SetPosition(start + (startOffset + (endOffset - startOffset) * blend) +
                       direction * distance * moveDirection.Evaluate(value) +
                       engine::Vector3::up() * height * moveY.Evaluate(value));
    piece->SetEulerAngles(startEuler + (endEuler - startEuler) * blend);
    piece->SetLocalScale(startScale * objectScale.Evaluate(value));
}

engine::Tween DebrisFlight::Launch(std::shared_ptr<DebrisFlight> flight, float duration) {
    engine::Transform* piece = flight->target.Get();
    const engine::Ref<engine::Object> owner(piece ? &piece->sceneObject() : nullptr);
    const engine::Ref<engine::Transform> target = flight->target;
    // The callbacks share ownership of the flight, which keeps it alive while they exist. The
    // completion callback resolves the target again because the piece may be gone by then.
    return engine::Tweens::To([flight] { return flight->progress; }, [flight](float value) { flight->Apply(value); },
                              1.0f, duration, owner)
        .OnComplete([target] {
            if (engine::Transform* landed = target.Get()) landed->sceneObject().SetActive(false);
        });
}

}  // namespace Convoys
