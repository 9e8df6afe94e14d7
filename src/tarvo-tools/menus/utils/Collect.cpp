/*
 * Sends a burst of cloned collectables from one point to another: each pops out around the start,
 * pauses, then flies to the end and is given back. Every copy has its own sequence and random
 * draws, so the burst looks uneven. The caller's callback hangs on a separate timer, not on the
 * copies.
 */
#include "tarvo-tools/menus/utils/Collect.h"

#include <algorithm>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace TarvoTools::Menus::Utils {

namespace {

/// `base` plus a uniform draw within half of `width` either side.
float Spread(float base, float width) { return base + engine::Random::Range(-width / 2, width / 2); }

/// Durations drawn around a base never go below zero (a tween can't run backwards in time).
float NonNegative(float seconds) { return std::max(0.0f, seconds); }

}  // namespace

// A missing template, a failed clone or a copy without a canvas group ends the call early, and
// then `_callback` is not scheduled; copies already sent off keep flying. A count of zero makes no
// copies but still schedules the callback.
void Collect::PlayAnimation(engine::Vector2 _from, engine::Vector2 _to, float _radius, float _orientationStart,
                            float _orientationStartRandom, float _orientationEnd, float _orientationEndRandom,
                            float _scaleSpawn, float _scaleSpawnRandom, float _scaleEnd, float _scaleEndRandom,
                            float _durationStart, float _durationSpawn, float _durationDelay, float _durationMovement,
                            float _durationRandom, int _numberOfBill, std::function<void()> _callback) {
    Collectable* source = collectable.Get();
    if (!source) {
        engine::Log::Error(engine::Log::Format("Collect on \"{0}\": no collectable template is set", name()));
        return;
    }
    // Half the width, so draws from -r to r span `_durationRandom`: 0.4 gives 0.2 either side.
    const float r = _durationRandom / 2;
    const engine::Vector3 from(_from);
    const engine::Vector3 to(_to);
    for (int i = 0; i < _numberOfBill; ++i) {
        Collectable* copy = source->Clone();
        if (!copy) return;
        engine::CanvasGroup* group = copy->CanvasGroup();
        if (!group) {
            engine::Log::Error(engine::Log::Format("Collect on \"{0}\": the collectable \"{1}\" has no canvasGroup",
                                                   name(), copy->name()));
            // This copy has no sequence yet to give it back at the end, so it is given back here.
            copy->Unclone();
            return;
        }
        engine::Transform& placed = copy->transform();
        group->alpha = 0;
        placed.SetPosition(from);
        const float orientation = Spread(_orientationStart, _orientationStartRandom);
        placed.SetEulerAngles({0, 0, orientation});
        const float spawnScale = Spread(_scaleSpawn, _scaleSpawnRandom);
        // Starts at half the spawn scale, which the first tween below doubles.
        placed.SetLocalScale(engine::Vector3::one() * (spawnScale / 2));

        const float spawnTime = NonNegative(_durationSpawn + engine::Random::Range(-r, r));
        const float travelTime = NonNegative(_durationMovement + engine::Random::Range(-r, r));
        const engine::Vector3 landing = from + engine::Vector3(engine::Random::insideUnitCircle() * _radius);

        // The rotation tween reads its start as an angle in [0, 360): aim at the end angle the short
        // way round from there.
        const float endOrientation = Spread(_orientationEnd, _orientationEndRandom);
        // For example, a start of -30 reads as 330; with an end of 20 the difference is +50, so
        // the target is 380 and the copy turns 50 degrees instead of 310 the other way.
        const float startRead = engine::Mathf::Repeat(orientation, 360.0f);
        const float endAngle = startRead + engine::Mathf::DeltaAngle(startRead, endOrientation);

        // The completion handler holds a `Ref` and checks it, because the copy may be gone by the
        // time the sequence ends.
        const engine::Ref<Collectable> flying(copy);
        engine::Sequence sequence = engine::Tweens::CreateSequence();
        // Drawn from 0 to 2r, so copies are staggered but none sets off before `_durationStart`.
        sequence.AppendInterval(NonNegative(_durationStart + engine::Random::Range(0.0f, 2 * r)));
        // The fade takes half the spawn time while the joined scale and move take all of it: with
        // 0.4 seconds, the copy is opaque at 0.2 and lands at 0.4.
        sequence.Append(engine::Tweens::Fade(group, 1.0f, spawnTime / 2));
        sequence.Join(engine::Tweens::Scale(&placed, engine::Vector3::one() * spawnScale, spawnTime)
                          .SetEase(engine::Ease::OutBack));
        sequence.Join(engine::Tweens::Move(&placed, landing, spawnTime).SetEase(engine::Ease::OutQuart));
        // Appended after the joined group, so the pause begins once the longest of those tweens
        // has ended.
        sequence.AppendInterval(NonNegative(_durationDelay + engine::Random::Range(-r, r)));
        sequence.Append(engine::Tweens::Scale(&placed, engine::Vector3::one() * Spread(_scaleEnd, _scaleEndRandom),
                                              travelTime)
                            .SetEase(engine::Ease::InCubic));
        // `InBack` first pulls the copy slightly away from `to`, then speeds it in.
        sequence.Join(engine::Tweens::Move(&placed, to, travelTime).SetEase(engine::Ease::InBack));
        sequence.Join(engine::Tweens::Rotate(&placed, {0, 0, endAngle}, travelTime).SetEase(engine::Ease::InCubic));
        sequence.OnComplete([flying] {
            if (Collectable* done = flying.Get()) done->Unclone();
        });
    }
    if (_callback) {
        // The start delay averages r above its base and the other draws average zero, so, clamping
        // aside, this is the mean arrival time; single copies may land earlier or later. With 0.1,
        // 0.4, 0.2, 0.6 and r = 0.1 it is 1.4 seconds.
        const float landed = _durationStart + _durationSpawn + _durationDelay + _durationMovement + r;
        engine::Tweens::DelayedCall(landed, std::move(_callback)).SetUpdate(true);
    }
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::Collect) {
    type.Base<engine::Behaviour>();
    // Only the template is set in content; the timings, scales and counts come with each call.
    type.Field("collectable", &TarvoTools::Menus::Utils::Collect::collectable);
}
