#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/internal/TweenSlot.h"

namespace engine::tween {

/// The preallocated tweens and sequences and the timeline logic shared by handles and the facade.
class TweenPool {
public:
    static TweenPool& Get();

    /// The live slot a handle names, or nullptr.
    TweenSlot* Resolve(int index, std::uint32_t generation);
    bool IsAlive(int index, std::uint32_t generation) { return Resolve(index, generation) != nullptr; }
    /// A fresh slot index, or -1 (logged) when the pool is full.
    int Allocate(bool sequence);

    void Update(float scaledDelta, float unscaledDelta);
    void Kill(int index, bool complete);
    void Complete(int index);
    void Goto(int index, float position, bool andPlay);
    void Restart(int index, bool andPlay);
    /// Nests `child` in `sequence` at `start` seconds; false (logged) if it cannot be nested.
    bool Nest(int sequence, int child, float start);

    int KillOwnedBy(const Object* target, bool complete);
    int KillAll(bool complete);
    int CountActive(bool sequences) const;
    void Clear();

    std::vector<TweenSlot> slots;

private:
    TweenPool();
    bool Evaluate(int index, float position);
    void ApplyValue(TweenSlot& slot, int loop, float fraction);
    void RenderChildren(int index, float time);
    void Finish(int index);
    void Free(int index);
    void ResetCompleted(int index);
    void Fire(int index, std::function<void()> TweenSlot::*callback);
    float EndPosition(const TweenSlot& slot) const;
    bool IsControllable(int index) const;
    /// Calls `visit(index)` for every slot that is live when its turn comes, in index order. Only the
    /// live slots are touched, so a frame with a handful of tweens does not walk the whole pool.
    template <class Visit>
    void ForEachActive(Visit&& visit);
    void MarkActive(int index, bool active);

    /// One bit per slot, set while the slot is live.
    std::vector<std::uint64_t> activeBits_;
    std::vector<int> freeTweens_;
    std::vector<int> freeSequences_;
    std::uint64_t updateSerial_ = 1;
    bool updating_ = false;
};

}  // namespace engine::tween
