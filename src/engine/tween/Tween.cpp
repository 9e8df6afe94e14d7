/*
 * Implements tween and sequence handles over slots that live in the tween pool. A handle finds its
 * slot by index and generation on every call; when there is none, queries answer false or 0 and
 * changes are ignored. Settings are written straight into the slot, while killing, restarting,
 * seeking, completing and nesting are handed to the pool. A sequence uses a slot of the same kind,
 * whose `duration` marks where the next append goes and whose `lastAppendStart` marks where a join
 * goes.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/internal/TweenPool.h"

namespace engine {
namespace {

// Answers nullptr when the handle no longer matches a slot, which is what `IsActive` tests, so
// check the result before using it.
tween::TweenSlot* SlotOf(int index, std::uint32_t generation) {
    return tween::TweenPool::Get().Resolve(index, generation);
}

// Zero passes; NaN and infinity are refused along with negative numbers. Callers leave the slot
// unchanged on false.
bool IsValidTime(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return true;
    Log::Error(Log::Format("Tweens: {0} must be a finite, non-negative number of seconds", what));
    return false;
}

}  // namespace

bool Tween::IsActive() const { return SlotOf(index_, generation_) != nullptr; }

bool Tween::IsPlaying() const {
    const tween::TweenSlot* slot = SlotOf(index_, generation_);
    // Both flags matter: `Play` sets `playing` without clearing `completed`, so a completed tween
    // still answers false after it.
    return slot && slot->playing && !slot->completed;
}

bool Tween::IsComplete() const {
    const tween::TweenSlot* slot = SlotOf(index_, generation_);
    return slot && slot->completed;
}

float Tween::Elapsed() const {
    const tween::TweenSlot* slot = SlotOf(index_, generation_);
    return slot ? slot->position : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    const tween::TweenSlot* slot = SlotOf(index_, generation_);
    if (!slot) return 0.0f;
    if (!includeLoops) return slot->duration;
    if (slot->loops < 0) return std::numeric_limits<float>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7. Without
    // `includeLoops` the answer is 2, with no delay in it.
    return slot->delay + slot->duration * static_cast<float>(slot->loops);
}

Tween& Tween::SetEase(Ease ease) {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) {
        slot->ease = ease;
        // The flag decides between ease and curve, so the later `SetEase` call wins. A curve set
        // earlier stays stored but unused.
        slot->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) {
        slot->curve = curve;
        slot->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    tween::TweenSlot* slot = SlotOf(index_, generation_);
    if (!slot) return *this;
    // With -1 as the only negative count let through, `loops < 0` can stand for endless elsewhere,
    // as in `Duration`.
    if (loops == 0 || loops < -1) {
        Log::Error(Log::Format("Tweens: SetLoops needs a positive count or -1 (endless), not {0}", loops));
        return *this;
    }
    // A parent index of 0 or more means the tween is nested in a sequence; the count is replaced
    // before it is stored.
    if (slot->parent >= 0 && loops < 0) {
        Log::Warning("Sequence: an endlessly looping tween plays one loop when nested");
        loops = 1;
    }
    slot->loops = loops;
    slot->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    tween::TweenSlot* slot = SlotOf(index_, generation_);
    // The slot is tested first, so an inactive tween logs nothing about a bad delay.
    if (slot && IsValidTime(seconds, "a delay")) slot->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) slot->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) slot->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) slot->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) slot->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The pool call takes the index without the generation, so `IsActive` must come first; a stale
    // handle could otherwise act on a slot that is no longer its own. The other pool calls below
    // are guarded for the same reason.
    if (IsActive()) tween::TweenPool::Get().Kill(index_, complete);
}

void Tween::Pause() {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) slot->playing = false;
}

void Tween::Play() {
    if (tween::TweenSlot* slot = SlotOf(index_, generation_)) slot->playing = true;
}

void Tween::Restart() {
    // `Rewind` makes the same pool call with false as its flag.
    if (IsActive()) tween::TweenPool::Get().Restart(index_, true);
}

void Tween::Rewind() {
    if (IsActive()) tween::TweenPool::Get().Restart(index_, false);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (IsActive()) tween::TweenPool::Get().Goto(index_, seconds, andPlay);
}

void Tween::Complete() {
    if (IsActive()) tween::TweenPool::Get().Complete(index_);
}

Sequence& Sequence::Append(Tween tween) {
    tween::TweenSlot* slot = SlotOf(index_, generation_);
    if (!slot) return *this;
    // Read before nesting, which may change the duration. It is stored as `lastAppendStart` only
    // if `Nest` succeeds, so a refused tween does not move the point where `Join` places things.
    const float start = slot->duration;
    if (tween.IsActive() && tween::TweenPool::Get().Nest(index_, tween.index_, start)) slot->lastAppendStart = start;
    else if (!tween.IsActive()) Log::Error("Sequence: cannot append an inactive tween");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // The check keeps a missing slot from being dereferenced; the 0 is never used, as `Insert`
    // then returns at once. `Insert` leaves `lastAppendStart` alone, so several joins in a row
    // share one start.
    return Insert(IsActive() ? SlotOf(index_, generation_)->lastAppendStart : 0.0f, tween);
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (!IsActive() || !IsValidTime(seconds, "an insertion time")) return *this;
    if (!tween.IsActive()) {
        Log::Error("Sequence: cannot insert an inactive tween");
        return *this;
    }
    tween::TweenPool::Get().Nest(index_, tween.index_, seconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    tween::TweenSlot* slot = SlotOf(index_, generation_);
    if (!slot || !IsValidTime(seconds, "an interval")) return *this;
    // The gap has no child tween; it only lengthens the sequence. At duration 2, an interval of 1
    // makes a following `Join` start at 2 and a following `Append` at 3.
    slot->lastAppendStart = slot->duration;
    slot->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback becomes a tween with zero delay, so it is nested like any other append and a
    // following `Join` starts alongside it.
    return Append(Tweens::DelayedCall(0.0f, std::move(callback)));
}

}  // namespace engine
