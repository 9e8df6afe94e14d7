/*
 * Starts tweens, delayed calls and sequences by claiming a slot in the shared pool, filling it in
 * and handing back a small handle made of the slot's index and generation. Both `To` overloads
 * check their arguments first and claim a slot last; the transform shortcuts all end in the
 * overload that takes a `TweenProperty`. Only the end value is stored here, and no getter or
 * setter is called while a tween is being created. Advancing, killing, counting and clearing are
 * passed straight to the pool, which holds all the state.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/tween/internal/TweenPool.h"

namespace engine {
namespace {

tween::TweenPool& Pool() { return tween::TweenPool::Get(); }

// Zero passes, so a tween of 0 seconds is accepted; -1, NaN and infinity are logged and refused.
bool IsValidDuration(float duration) {
    if (std::isfinite(duration) && duration >= 0.0f) return true;
    Log::Error(Log::Format("Tweens: a duration must be a finite, non-negative number of seconds, not {0}", duration));
    return false;
}

/// A fresh tween slot of `duration` seconds, or -1 (logged) for a bad duration or a full pool.
int NewTween(float duration) {
    // Checked before allocating, so a refused duration never takes up a slot.
    if (!IsValidDuration(duration)) return -1;
    const int index = Pool().Allocate(false);
    if (index >= 0) Pool().slots[index].duration = duration;
    return index;
}

// The two arguments matter only for their types: `Read{}` and `Write{}` create the lambdas anew
// inside each function. Nothing is captured, which is what lets both convert to the plain function
// pointers of `TweenProperty`; a lambda with captures would not compile here. The casts are
// unchecked, so the target must really be a `Transform`.
template <class Read, class Write>
constexpr TweenProperty Vector3Property(Read, Write) {
    return {3,
            [](Object* o, float* v) {
                const Vector3 value = Read{}(static_cast<Transform*>(o));
                v[0] = value.x; v[1] = value.y; v[2] = value.z;
            },
            [](Object* o, const float* v) { Write{}(static_cast<Transform*>(o), Vector3(v[0], v[1], v[2])); }};
}

constexpr TweenProperty kPosition = Vector3Property([](Transform* t) { return t->position(); },
                                                    [](Transform* t, Vector3 v) { t->SetPosition(v); });
constexpr TweenProperty kLocalPosition = Vector3Property([](Transform* t) { return t->localPosition(); },
                                                         [](Transform* t, Vector3 v) { t->SetLocalPosition(v); });
// The channels are Euler angles and become a quaternion only on writing. An end angle is stored as
// given: 370 stays 370 and is not wrapped to 10.
constexpr TweenProperty kRotation = Vector3Property([](Transform* t) { return t->eulerAngles(); },
                                                    [](Transform* t, Vector3 v) { t->SetRotation(Quaternion::Euler(v)); });
constexpr TweenProperty kLocalRotation = Vector3Property(
    [](Transform* t) { return t->localEulerAngles(); },
    [](Transform* t, Vector3 v) { t->SetLocalRotation(Quaternion::Euler(v)); });
constexpr TweenProperty kScale = Vector3Property([](Transform* t) { return t->localScale(); },
                                                 [](Transform* t, Vector3 v) { t->SetLocalScale(v); });
// Uses two channels, so only `v[0]` and `v[1]` are touched. The target must be a `RectTransform`,
// which the parameter type of `AnchorPos` ensures.
constexpr TweenProperty kAnchoredPosition{
    2,
    [](Object* o, float* v) {
        const Vector2 value = static_cast<RectTransform*>(o)->anchoredPosition();
        v[0] = value.x; v[1] = value.y;
    },
    [](Object* o, const float* v) { static_cast<RectTransform*>(o)->SetAnchoredPosition(Vector2(v[0], v[1])); }};

// The local array may end with this call because `To` copies the values into the slot. A null
// target is left for `To` to log.
Tween MoveLike(const TweenProperty& property, Transform* target, Vector3 end, float duration) {
    const float values[3] = {end.x, end.y, end.z};
    return Tweens::To(target, property, values, duration);
}

}  // namespace

void Tweens::Update(float scaledDelta, float unscaledDelta) { Pool().Update(scaledDelta, unscaledDelta); }

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
                 Ref<Object> owner) {
    if (!getter || !setter) {
        Log::Error("Tweens: a value tween needs both a getter and a setter");
        return {};
    }
    const int index = NewTween(duration);
    if (index < 0) return {};
    tween::TweenSlot& slot = Pool().slots[index];
    slot.customGet = std::move(getter);
    slot.customSet = std::move(setter);
    slot.to[0] = endValue;
    // Records whether the caller named an owner at all, separately from the reference, since the
    // owner is optional in this overload.
    slot.hasOwner = owner.handle() != Handle{};
    slot.owner = owner;
    return Tween(index, slot.generation);
}

Tween Tweens::To(Object* target, const TweenProperty& property, const float* endValue, float duration) {
    if (!target) {
        Log::Error("Tweens: no target to tween");
        return {};
    }
    // `endValue` must point to at least `channels` floats, as the loop below copies that many.
    if (property.channels < 1 || property.channels > 4 || !property.get || !property.set || !endValue) {
        Log::Error("Tweens: a property needs 1 to 4 channels, a getter, a setter and an end value");
        return {};
    }
    const int index = NewTween(duration);
    if (index < 0) return {};
    tween::TweenSlot& slot = Pool().slots[index];
    slot.property = property;
    for (int c = 0; c < property.channels; ++c) slot.to[c] = endValue[c];
    // The target is also the owner, so a property tween always has one.
    slot.hasOwner = true;
    slot.owner = Ref<Object>(target);
    return Tween(index, slot.generation);
}

Tween Tweens::Move(Transform* target, Vector3 endValue, float duration) {
    return MoveLike(kPosition, target, endValue, duration);
}
Tween Tweens::LocalMove(Transform* target, Vector3 endValue, float duration) {
    return MoveLike(kLocalPosition, target, endValue, duration);
}
Tween Tweens::Rotate(Transform* target, Vector3 endEulerAngles, float duration) {
    return MoveLike(kRotation, target, endEulerAngles, duration);
}
Tween Tweens::LocalRotate(Transform* target, Vector3 endEulerAngles, float duration) {
    return MoveLike(kLocalRotation, target, endEulerAngles, duration);
}
Tween Tweens::Scale(Transform* target, Vector3 endValue, float duration) {
    return MoveLike(kScale, target, endValue, duration);
}
Tween Tweens::AnchorPos(RectTransform* target, Vector2 endValue, float duration) {
    const float values[2] = {endValue.x, endValue.y};
    return To(target, kAnchoredPosition, values, duration);
}

// The wait is stored as the slot's duration and the callback as its completion, with no value to
// animate. A delay therefore follows the duration rule: 0 is accepted, while -1 is logged and
// gives an inactive handle.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    const int index = NewTween(delay);
    if (index < 0) return {};
    tween::TweenSlot& slot = Pool().slots[index];
    slot.onComplete = std::move(callback);
    return Tween(index, slot.generation);
}

Sequence Tweens::CreateSequence() {
    // The flag marks the slot as a sequence, where `NewTween` passes false; the two counting
    // functions below make the same distinction.
    const int index = Pool().Allocate(true);
    if (index < 0) return {};
    tween::TweenSlot& slot = Pool().slots[index];
    slot.duration = 0.0f;
    return Sequence(index, slot.generation);
}

int Tweens::Kill(const Object* target, bool complete) { return Pool().KillOwnedBy(target, complete); }
int Tweens::KillAll(bool complete) { return Pool().KillAll(complete); }
int Tweens::ActiveTweenCount() { return Pool().CountActive(false); }
int Tweens::ActiveSequenceCount() { return Pool().CountActive(true); }
void Tweens::Reset() { Pool().Clear(); }

namespace {

// Registers itself during static initialization, so no start-up code has to call it. It is ordered
// before `engine.scenes`, because slots hold references to objects and setters that act on them.
const Resets::Registrar reset{"engine.tweens", [] { Tweens::Reset(); }, {.before = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
