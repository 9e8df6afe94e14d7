/*
 * Flies explosion debris with value tweens over a shared pool of flights. The caller takes a
 * flight, fills it in and launches it; the tween then finds it by pool index and feeds each value
 * to `Apply`. A slot counts as free while its tween is inactive, so a flight must be launched
 * before the next `Take`, which could otherwise hand out the same slot or move the pool in memory.
 */
#include "convoys/DebrisFlight.h"

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

namespace Convoys {

// Offsets and angles use the clamped value, so an ease that overshoots cannot carry them past
// their ends, while the curves receive the raw value. Halfway, a turn from 0 to 180 degrees stands
// at 90.
void DebrisFlight::Apply(float value) {
    progress = value;
    engine::Transform* piece = target.Get();
    if (!piece) return;
    const float blend = engine::Mathf::Clamp01(value);
    piece->SetPosition(start + (startOffset + (endOffset - startOffset) * blend) +
                       direction * distance * moveDirection.Evaluate(value) +
                       engine::Vector3::up() * height * moveY.Evaluate(value));
    piece->SetEulerAngles(startEuler + (endEuler - startEuler) * blend);
    piece->SetLocalScale(startScale * objectScale.Evaluate(value));
}

namespace {

/// Every flight launched in the run; a slot whose tween is over is taken again. Tweens name their
/// flight by index, which growing the pool leaves valid.
std::vector<DebrisFlight>& Pool() {
    static std::vector<DebrisFlight> pool;
    return pool;
}

std::size_t FreeSlot() {
    std::vector<DebrisFlight>& pool = Pool();
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (!pool[i].tween.IsActive()) return i;
    pool.emplace_back();
    return pool.size() - 1;
}

}  // namespace

// Only grows the pool: with 10 flights made, asking for 30 adds 20 and asking for 5 does nothing.
// Growing may move the flights, so references from `Take` do not survive it.
void DebrisFlight::Reserve(std::size_t count) {
    std::vector<DebrisFlight>& pool = Pool();
    const std::size_t made = pool.size();
    if (made >= count) return;
    pool.resize(count);
    for (std::size_t i = made; i < count; ++i)
        for (engine::AnimationCurve* curve : {&pool[i].moveY, &pool[i].moveDirection, &pool[i].objectScale})
            curve->Reserve(engine::AnimationCurve::kCommonKeys);
}

DebrisFlight& DebrisFlight::Take() {
    const std::size_t slot = FreeSlot();
    DebrisFlight& flight = Pool()[slot];
    // Back to the defaults, but for the curves' key storage.
    DebrisFlight fresh;
    // The curves pass through `fresh` and back, so the reset does not throw their storage away.
    fresh.moveY = std::move(flight.moveY);
    fresh.moveDirection = std::move(flight.moveDirection);
    fresh.objectScale = std::move(flight.objectScale);
    flight = std::move(fresh);
    return flight;
}

engine::Tween DebrisFlight::Launch(DebrisFlight& flight, float duration) {
    // The index comes from pointer arithmetic, so `flight` must be an element of the pool and not
    // a copy.
    const auto slot = static_cast<std::size_t>(&flight - Pool().data());
    engine::Transform* piece = flight.target.Get();
    const engine::Ref<engine::Object> owner(piece ? &piece->sceneObject() : nullptr);
    // Captured by value, so completion switches off this piece even if the slot has since been set
    // up for another.
    const engine::Ref<engine::Transform> target = flight.target;
    flight.tween = engine::Tweens::To([slot] { return Pool()[slot].progress; }, [slot](float value) { Pool()[slot].Apply(value); },
                                      1.0f, duration, owner)
                       .OnComplete([target] {
                           if (engine::Transform* landed = target.Get()) landed->sceneObject().SetActive(false);
                       });
    return flight.tween;
}

}  // namespace Convoys
