#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "tarvo-tools/menus/transitions/Transition.h"

namespace TarvoTools::Menus::Transitions {

/// Fades the menu's body from `fadeFrom` to `fadeTo` over `duration`.
class Fade : public Transition {
public:
    float duration = 0.25f;
    float fadeFrom = 0.0f;
    float fadeTo = 1.0f;
    engine::Ease fadeEase = engine::Ease::Linear;

    void Play(Menu& menu, std::function<void()> callback = {}) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;

protected:
    /// Sets the body's alpha to `fadeFrom` now and lays the fade to `fadeTo` on `sequence`, from
    /// `start` for `length` seconds. Without a body group the sequence is only stretched to `start`
    /// + `length`, so it still takes its time.
    void InsertFade(engine::Sequence& sequence, Menu& menu, float start, float length);
};

}  // namespace TarvoTools::Menus::Transitions
