#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Menus {

/// One star of the win screen: dark after `Reset`, lit with a swell by `Unlock`.
class Star : public engine::Behaviour {
public:
    bool isUnlocked = false;
    /// The lit star, faded and scaled in over the dark one.
    engine::Ref<engine::CanvasGroup> completeCanvasGroup;

    bool IsUnlocked() const { return isUnlocked; }
    /// Dark again at once, an unlock still animating included.
    void Reset();
    /// Lit: the lit star fades in over 0.25 s and shrinks from 3 to 1 over 0.5 s.
    void Unlock();

private:
    void StopAnimation();
    engine::Tween fade;
    engine::Tween swell;
};

}  // namespace Menus
