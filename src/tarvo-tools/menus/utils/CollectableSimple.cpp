/*
 * Flies a pooled copy of the element between two points, with movement, scale and fades as tweens
 * of one sequence whose completion runs the callback and returns the copy to its pool.
 */
#include "tarvo-tools/menus/utils/CollectableSimple.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus::Utils {

void CollectableSimple::PlayAnimation(engine::Vector2 _from, engine::Vector2 _to, float _duration,
                                      std::function<void()> _callback) {
    if (!canvasGroup) {
        engine::Log::Error(engine::Log::Format("CollectableSimple on \"{0}\": no canvasGroup is set", name()));
        return;
    }
    CollectableSimple* copy = Clone();
    if (!copy) return;
    engine::CanvasGroup* group = copy->canvasGroup.Get();
    engine::Transform& placed = copy->transform();
    // OnClone resets nothing, and a reused copy may still have the position and scale its last
    // flight ended with, so each flight sets its own start state.
    group->alpha = 0;
    placed.SetPosition(engine::Vector3(_from));
    placed.SetLocalScale(engine::Vector3::zero());

    // Each fade takes a tenth of the flight: with a duration of 2 the copy fades in from 0 to 0.2
    // and out from 1.8 to 2.
    const float fade = _duration * 0.1f;
    const engine::Ref<CollectableSimple> flying(copy);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Insert(0, engine::Tweens::Move(&placed, engine::Vector3(_to), _duration).SetEase(engine::Ease::OutQuad));
    sequence.Insert(0, engine::Tweens::Scale(&placed, engine::Vector3::one(), _duration).SetEase(scaleAnimationCurve));
    sequence.Insert(0, engine::Tweens::Fade(group, 1.0f, fade));
    sequence.Insert(_duration - fade, engine::Tweens::Fade(group, 0.0f, fade));
    // The callback runs while the copy is still out of the pool, and the reference is read only
    // after it, in case the copy is gone by then.
    sequence.OnComplete([flying, callback = std::move(_callback)] {
        if (callback) callback();
        if (CollectableSimple* done = flying.Get()) done->Unclone();
    });
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::CollectableSimple) {
    using CollectableSimple = TarvoTools::Menus::Utils::CollectableSimple;
    type.Base<engine::Behaviour>();
    type.Field("canvasGroup", &CollectableSimple::canvasGroup);
    type.Field("rectTransform", &CollectableSimple::rectTransform);
    type.Field("scaleAnimationCurve", &CollectableSimple::scaleAnimationCurve);
}
