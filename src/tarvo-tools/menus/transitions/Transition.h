#pragma once
#include <functional>

#include "engine/content/Asset.h"
#include "engine/tween/Tween.h"

namespace TarvoTools::Menus {

class Menu;

/// How a menu moves between hidden and shown: a designer-made settings asset that one or many menus
/// share. Transitions play on the unscaled clock of the tween library, so menus still animate while
/// the game's time scale is 0.
class Transition : public engine::Asset {
public:
    /// Animates `menu`'s body; `callback`, if given, runs once when the whole animation has ended.
    /// Every tween's start value is applied at once, so the body shows its start pose before the next
    /// frame.
    virtual void Play(Menu& menu, std::function<void()> callback = {}) = 0;
    /// Puts the body in the start pose of this transition.
    virtual void SetToFrom(Menu& menu) = 0;
    /// Puts the body in the end pose of this transition.
    virtual void SetToTo(Menu& menu) = 0;

protected:
    Transition() = default;

    /// Replaces `playSequence` with a new sequence on the menus' clock whose completion runs
    /// `callback`; the caller lays its tweens out on it.
    engine::Sequence& StartSequence(std::function<void()> callback);
    /// Plays a sequence that only waits `seconds`.
    void PlayInterval(float seconds, std::function<void()> callback);

    /// The sequence this transition started last.
    engine::Sequence playSequence;
};

}  // namespace TarvoTools::Menus
