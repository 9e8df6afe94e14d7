#pragma once
#include "tarvo-tools/menus/transitions/Transition.h"

namespace TarvoTools::Menus::Transitions {

/// Leaves the body as it is and only takes `duration` (a menu that animates itself, say).
class Wait : public Transition {
public:
    float duration = 0.25f;

    void Play(Menu& menu, std::function<void()> callback = {}) override;
    void SetToFrom(Menu&) override {}
    void SetToTo(Menu&) override {}
};

}  // namespace TarvoTools::Menus::Transitions
