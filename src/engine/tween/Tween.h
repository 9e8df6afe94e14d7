#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

/// A handle to a running tween, delayed call or sequence. It is two words and reads as inactive
/// once its tween was killed or completed (and auto-killed); every call on an inactive handle does
/// nothing. Settings return the handle so they chain.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played so far, delay and earlier loops included.
    float Elapsed() const;
    /// One cycle, or every loop and the delay with `includeLoops` (infinite for endless loops).
    float Duration(bool includeLoops = true) const;

    Tween& SetEase(Ease ease);
    /// Eases by a designer curve evaluated over [0, 1].
    Tween& SetEase(const AnimationCurve& curve);
    /// `loops` cycles in all; -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// Advance by unscaled time (menus under a paused game) instead of scaled time.
    Tween& SetUpdate(bool unscaledTime);
    /// Keep the tween after it completes, so it can be rewound or restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween; with `complete` it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Back to the start, playing.
    void Restart();
    /// Back to the start, paused.
    void Rewind();
    /// Jumps to `seconds` (delay included); reaching the end completes it.
    void Goto(float seconds, bool andPlay = false);
    /// Jumps to the end and completes.
    void Complete();

    bool operator==(const Tween&) const = default;

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(int index, std::uint32_t generation) : index_(index), generation_(generation) {}
    int index_ = -1;
    std::uint32_t generation_ = 0;
};

/// Tweens and callbacks laid out on one timeline, controlled as one tween. Nested tweens belong to
/// the sequence: they are no longer updated or controlled on their own.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Places `tween` after everything already in the sequence.
    Sequence& Append(Tween tween);
    /// Places `tween` at the start of the last appended one.
    Sequence& Join(Tween tween);
    /// Places `tween` at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(int index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
