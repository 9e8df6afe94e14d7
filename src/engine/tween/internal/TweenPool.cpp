/*
 * Runs the timeline of tweens and sequences kept in one fixed vector of slots, tweens at the low
 * indices and sequences above them. Allocate hands out a slot, Update moves each playing root slot
 * by the frame's delta through Evaluate, and a sequence passes its time down to its children
 * through RenderChildren. User callbacks run in the middle of this work and may free slots, so the
 * methods note a slot's generation first and check IsAlive before going on. Free raises the
 * generation, which is what makes that check and old handles fail.
 */
#include "engine/tween/internal/TweenPool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

constexpr int kSlotCount = Tweens::TweenCapacity + Tweens::SequenceCapacity;

bool IsFinite(const TweenSlot& slot) { return slot.loops >= 0; }

}  // namespace

TweenPool& TweenPool::Get() {
    static TweenPool pool;
    return pool;
}

// The bit words are rounded up: 2000 + 250 slots need (2250 + 63) / 64 = 36 words.
TweenPool::TweenPool() : slots(kSlotCount), activeBits_((kSlotCount + 63) / 64, 0) {
    freeTweens_.reserve(Tweens::TweenCapacity);
    freeSequences_.reserve(Tweens::SequenceCapacity);
    // Pushed from high to low because Allocate pops from the back, so the first tween gets index 0
    // and the first sequence index 2000.
    for (int i = Tweens::TweenCapacity - 1; i >= 0; --i) freeTweens_.push_back(i);
    // Room for an ease curve in every tween slot, kept through reuse: a slot's first curve ease
    // allocates nothing either.
    for (int i = 0; i < Tweens::TweenCapacity; ++i) slots[i].curve.Reserve(AnimationCurve::kCommonKeys);
    for (int i = kSlotCount - 1; i >= Tweens::TweenCapacity; --i) freeSequences_.push_back(i);
}

void TweenPool::MarkActive(int index, bool active) {
    // Slot 130 is bit 2 of word 2. The one must be 64 bits wide, as the shift goes up to 63.
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if (active) activeBits_[index / 64] |= bit;
    else activeBits_[index / 64] &= ~bit;
}

template <class Visit>
void TweenPool::ForEachActive(Visit&& visit) {
    for (std::size_t word = 0; word < activeBits_.size(); ++word) {
        // Slots that become live during the walk wait for the next one; those freed are skipped.
        for (std::uint64_t bits = activeBits_[word]; bits != 0; bits &= bits - 1) {
            // The lowest set bit gives the index and the loop step then clears it: 0b1010 yields
            // 1, then 3.
            const int index = static_cast<int>(word * 64) + std::countr_zero(bits);
            if (slots[index].active) visit(index);
        }
    }
}

TweenSlot* TweenPool::Resolve(int index, std::uint32_t generation) {
    if (index < 0 || index >= kSlotCount) return nullptr;
    TweenSlot& slot = slots[index];
    return slot.active && slot.generation == generation ? &slot : nullptr;
}

int TweenPool::Allocate(bool sequence) {
    std::vector<int>& pool = sequence ? freeSequences_ : freeTweens_;
    if (pool.empty()) {
        Log::Error(Log::Format("Tweens: all {0} {1} slots are in use, nothing created",
                               sequence ? Tweens::SequenceCapacity : Tweens::TweenCapacity,
                               sequence ? "sequence" : "tween"));
        return -1;
    }
    const int index = pool.back();
    pool.pop_back();
    TweenSlot& slot = slots[index];
    // The generation outlives the reset below; a fresh TweenSlot would start again at 1 and could
    // match an old handle.
    const std::uint32_t generation = slot.generation;
    // The curve keeps its key storage: easing by a curve again copies into it without allocating.
    AnimationCurve curve = std::move(slot.curve);
    curve.Clear();
    slot = TweenSlot{};
    slot.curve = std::move(curve);
    slot.generation = generation;
    slot.active = true;
    MarkActive(index, true);
    slot.isSequence = sequence;
    // The serial starts at 1 and grows, so 0 lets a slot made outside Update advance in the next
    // one.
    slot.bornInUpdate = updating_ ? updateSerial_ : 0;
    return index;
}

void TweenPool::Update(float scaledDelta, float unscaledDelta) {
    ++updateSerial_;
    updating_ = true;
    ForEachActive([&](int i) {
        TweenSlot& slot = slots[i];
        // Nested slots get their time from their sequence. A tween created by a callback may sit
        // in a bit word the walk has yet to read, so bornInUpdate holds it back until the next
        // Update.
        if (slot.parent >= 0 || !slot.playing || slot.completed || slot.bornInUpdate == updateSerial_) return;
        if (slot.hasOwner && !slot.owner) {
            Free(i);
            return;
        }
        const std::uint32_t generation = slot.generation;
        const bool reachedEnd = Evaluate(i, slot.position + (slot.unscaled ? unscaledDelta : scaledDelta));
        if (!IsAlive(i, generation)) return;
        if (slot.targetLost) Free(i);
        else if (reachedEnd) Finish(i);
    });
    updating_ = false;
}

float TweenPool::EndPosition(const TweenSlot& slot) const {
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops end at 6.5.
    if (IsFinite(slot)) return slot.delay + slot.duration * static_cast<float>(slot.loops);
    // An endless tween ends with the cycle it is in.
    const float local = std::max(0.0f, slot.position - slot.delay);
    // With delay 1, duration 2 and position 6, local is 5, so floor(2.5) + 1 = 3 cycles and the
    // end is 7.
    const float cycles = slot.duration > 0.0f ? std::floor(local / slot.duration) + 1.0f : 1.0f;
    return slot.delay + slot.duration * cycles;
}

// Moves a slot to an absolute time, applies the value there and returns true once its last loop is
// over. Completion is left to the caller, since roots and nested slots finish differently. False
// also covers the delay, a lost target and a slot killed by its own callbacks.
bool TweenPool::Evaluate(int index, float position) {
    TweenSlot& slot = slots[index];
    const std::uint32_t generation = slot.generation;
    if (IsFinite(slot)) position = std::min(position, EndPosition(slot));
    // The stored time is floored at zero, while `local` below keeps the negative value that tells
    // a nested tween its start lies ahead.
    slot.position = std::max(0.0f, position);
    if (slot.hasOwner && !slot.owner) {
        slot.targetLost = true;
        return false;
    }
    // Nested tweens are asked for times before their start; those must not count as the start.
    const float local = position - slot.delay;
    if (local < 0.0f) {
        // Time went back to before the start, so the first value is shown again. A tween that has
        // not started has no captured value to show and is left alone.
        if (slot.started) {
            if (slot.isSequence) RenderChildren(index, 0.0f);
            else ApplyValue(slot, 0, 0.0f);
        }
        return false;
    }
    if (!slot.started) {
        slot.started = true;
        if (slot.customGet) slot.from[0] = slot.customGet();
        else if (slot.property.get) slot.property.get(slot.owner.Get(), slot.from);
    }

    int loop = 0;
    float fraction = 1.0f;
    bool reachedEnd = false;
    // Handled apart to avoid dividing by zero: 3 loops jump to loop 2 at fraction 1, and an
    // endless tween counts as one loop.
    if (slot.duration <= 0.0f) {
        loop = std::max(slot.loops, 1) - 1;
        reachedEnd = true;
    } else if (IsFinite(slot) && local >= slot.duration * static_cast<float>(slot.loops)) {
        // Set by hand because dividing would snap back to a cycle's start: 3 loops of 2 seconds at
        // 6 seconds would give loop 3, fraction 0.
        loop = slot.loops - 1;
        reachedEnd = true;
    } else {
        const float cycles = local / slot.duration;
        // At 5 seconds with a duration of 2, cycles is 2.5, giving loop 2 and fraction 0.5.
        loop = static_cast<int>(std::floor(cycles));
        fraction = cycles - static_cast<float>(loop);
    }

    if (slot.isSequence) {
        const bool backwards = slot.loopType == LoopType::Yoyo && loop % 2 == 1;
        if (slot.loopType != LoopType::Yoyo) {
            // Finish every cycle that was left, so its callbacks still run, before the current one.
            for (int cycle = slot.lastLoop; cycle < loop; ++cycle) {
                // Going from loop 1 to loop 3 renders the cycle's end twice. The reset after each
                // one lets the children's onComplete fire again in the next cycle.
                RenderChildren(index, slot.duration);
                for (int child = slot.firstChild; child >= 0; child = slots[child].nextSibling) ResetCompleted(child);
            }
        }
        slot.lastLoop = loop;
        const float time = slot.duration * fraction;
        // A backwards cycle mirrors the time: 0.5 seconds into a 2 second cycle shows the children
        // at 1.5.
        RenderChildren(index, backwards ? slot.duration - time : time);
    } else {
        ApplyValue(slot, loop, fraction);
    }
    if (!IsAlive(index, generation) || slot.targetLost) return false;
    Fire(index, &TweenSlot::onUpdate);
    return reachedEnd;
}

void TweenPool::ApplyValue(TweenSlot& slot, int loop, float fraction) {
    const bool backwards = slot.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float t = backwards ? 1.0f - fraction : fraction;
    const float eased = slot.useCurve ? slot.curve.Evaluate(t) : engine::Evaluate(slot.ease, t);
    // Incremental adds the finished loops: from 0 to 10, loop 2 at eased 0.5 gives progress 2.5
    // and the value 25.
    const float progress = slot.loopType == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
    float value[4];
    for (int c = 0; c < 4; ++c) value[c] = slot.from[c] + (slot.to[c] - slot.from[c]) * progress;
    if (slot.customSet) slot.customSet(value[0]);
    else if (slot.property.set) slot.property.set(slot.owner.Get(), value);
}

void TweenPool::RenderChildren(int index, float time) {
    const std::uint32_t generation = slots[index].generation;
    // A nested callback may kill the sequence itself; its children are then gone too.
    for (int child = slots[index].firstChild; child >= 0 && IsAlive(index, generation);
         child = slots[child].nextSibling) {
        TweenSlot& nested = slots[child];
        // A child that lost its target stays linked, so the sibling chain holds, and is released
        // when Free takes the whole sequence.
        if (nested.targetLost) continue;
        // A child starting at 1 is asked for 1.5 when the sequence is at 2.5, and for -0.5 when it
        // is at 0.5.
        const bool reachedEnd = Evaluate(child, time - nested.startInParent);
        if (nested.targetLost) continue;
        // The flag makes onComplete fire once on reaching the end; moving back before the end
        // clears it, so it can fire again.
        if (reachedEnd && !nested.completed) {
            nested.completed = true;
            Fire(child, &TweenSlot::onComplete);
        } else if (!reachedEnd) {
            nested.completed = false;
        }
    }
}

void TweenPool::Fire(int index, std::function<void()> TweenSlot::*callback) {
    TweenSlot& slot = slots[index];
    if (!(slot.*callback)) return;
    const std::uint32_t generation = slot.generation;
    // Called from a local so the callback may kill its own tween (which clears the slot).
    std::function<void()> call;
    call.swap(slot.*callback);
    call();
    // Put back for the next call, unless the slot was freed or the callback set a new one on it
    // meanwhile.
    if (IsAlive(index, generation) && !(slots[index].*callback)) call.swap(slots[index].*callback);
}

void TweenPool::Finish(int index) {
    TweenSlot& slot = slots[index];
    const std::uint32_t generation = slot.generation;
    // Set before the callback, so a Complete call from inside onComplete returns at once instead
    // of finishing twice.
    slot.completed = true;
    slot.playing = false;
    Fire(index, &TweenSlot::onComplete);
    if (IsAlive(index, generation) && slots[index].autoKill) Free(index);
}

void TweenPool::Free(int index) {
    TweenSlot& slot = slots[index];
    // Keeps an index from entering the free list twice.
    if (!slot.active) return;
    slot.active = false;
    MarkActive(index, false);
    ++slot.generation;
    for (int child = slot.firstChild; child >= 0;) {
        // Read before the child is freed, since its slot may be handed out again from then on.
        const int next = slots[child].nextSibling;
        Free(child);
        child = next;
    }
    // Emptied now rather than on reuse, so that whatever the functions captured is released with
    // the tween.
    slot.customGet = nullptr;
    slot.customSet = nullptr;
    slot.onUpdate = nullptr;
    slot.onComplete = nullptr;
    slot.owner.Reset();
    (slot.isSequence ? freeSequences_ : freeTweens_).push_back(index);
}

// Kill, Complete, Goto and Restart ask this first. Freeing a nested slot alone would leave its
// index in the sibling chain, where a later tween could take it over.
bool TweenPool::IsControllable(int index) const {
    if (slots[index].parent < 0) return true;
    Log::Warning("Tweens: a tween nested in a sequence is controlled through its sequence");
    return false;
}

void TweenPool::Kill(int index, bool complete) {
    if (!IsControllable(index)) return;
    const std::uint32_t generation = slots[index].generation;
    if (complete && !slots[index].completed) {
        Evaluate(index, EndPosition(slots[index]));
        if (!IsAlive(index, generation)) return;
        // Fired directly instead of through Finish, because a kill frees the slot whatever
        // autoKill says.
        if (!slots[index].targetLost) Fire(index, &TweenSlot::onComplete);
    }
    if (IsAlive(index, generation)) Free(index);
}

void TweenPool::Complete(int index) {
    if (!IsControllable(index) || slots[index].completed) return;
    const std::uint32_t generation = slots[index].generation;
    Evaluate(index, EndPosition(slots[index]));
    if (!IsAlive(index, generation)) return;
    if (slots[index].targetLost) Free(index);
    else Finish(index);
}

void TweenPool::Goto(int index, float position, bool andPlay) {
    if (!IsControllable(index)) return;
    const std::uint32_t generation = slots[index].generation;
    // A NaN slips through the comparisons in Evaluate and could reach its cast to int, which has
    // no defined result for it.
    if (!std::isfinite(position)) {
        Log::Error("Tweens: Goto needs a finite time");
        return;
    }
    slots[index].completed = false;
    slots[index].playing = andPlay;
    // Going back clears the children's flags too, so their onComplete can fire again.
    if (position < slots[index].position) ResetCompleted(index);
    const bool reachedEnd = Evaluate(index, position);
    if (!IsAlive(index, generation)) return;
    if (slots[index].targetLost) Free(index);
    else if (reachedEnd) Finish(index);
}

void TweenPool::ResetCompleted(int index) {
    TweenSlot& slot = slots[index];
    slot.completed = false;
    slot.lastLoop = 0;
    for (int child = slot.firstChild; child >= 0; child = slots[child].nextSibling) ResetCompleted(child);
}

void TweenPool::Restart(int index, bool andPlay) {
    if (!IsControllable(index)) return;
    const std::uint32_t generation = slots[index].generation;
    ResetCompleted(index);
    slots[index].playing = andPlay;
    // Time 0 includes the delay, which therefore runs again. The result is not used, so a playing
    // tween of zero length completes in the next Update.
    Evaluate(index, 0.0f);
    if (IsAlive(index, generation) && slots[index].targetLost) Free(index);
}

bool TweenPool::Nest(int sequence, int child, float start) {
    TweenSlot& nested = slots[child];
    if (nested.parent >= 0) {
        Log::Error("Sequence: the tween is already nested in a sequence");
        return false;
    }
    // Walking up from the sequence catches both nesting it in itself and nesting one of its
    // ancestors, either of which would make RenderChildren recurse without end.
    for (int ancestor = sequence; ancestor >= 0; ancestor = slots[ancestor].parent) {
        if (ancestor == child) {
            Log::Error("Sequence: a sequence cannot contain itself");
            return false;
        }
    }
    if (!IsFinite(nested)) {
        Log::Warning("Sequence: an endlessly looping tween plays one loop when nested");
        nested.loops = 1;
    }
    TweenSlot& owner = slots[sequence];
    nested.parent = sequence;
    nested.startInParent = start;
    nested.playing = true;
    // Added at the tail, so children are rendered in the order they were nested.
    if (owner.lastChild >= 0) slots[owner.lastChild].nextSibling = child;
    else owner.firstChild = child;
    owner.lastChild = child;
    // The sequence grows to its latest end: at duration 3, a 1.5 second child starting at 2 makes
    // it 3.5.
    owner.duration = std::max(owner.duration, start + EndPosition(nested));
    return true;
}

int TweenPool::KillOwnedBy(const Object* target, bool complete) {
    int killed = 0;
    ForEachActive([&](int i) {
        const TweenSlot& slot = slots[i];
        // Nested tweens are passed over and not counted, as they live and die with their sequence.
        if (slot.parent < 0 && slot.hasOwner && slot.owner.Get() == target) {
            Kill(i, complete);
            ++killed;
        }
    });
    return killed;
}

int TweenPool::KillAll(bool complete) {
    int killed = 0;
    ForEachActive([&](int i) {
        if (slots[i].parent < 0) {
            Kill(i, complete);
            ++killed;
        }
    });
    return killed;
}

int TweenPool::CountActive(bool sequences) const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [sequences](const TweenSlot& slot) {
        // Nested tweens count here, as do finished ones kept because autoKill is off.
        return slot.active && slot.isSequence == sequences;
    }));
}

void TweenPool::Clear() {
    ForEachActive([&](int i) {
        // Goes straight to Free, which runs no callbacks and takes the children along.
        if (slots[i].parent < 0) Free(i);
    });
}

}  // namespace engine::tween
