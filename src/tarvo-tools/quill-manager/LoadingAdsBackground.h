#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace TarvoTools::QuillManager {

/// The full-screen cover shown while an ad is on screen: it hides the game and, through its close
/// button (whose click content wires to `ButtonClose`), lets the player out when the ad never returns.
class LoadingAdsBackground : public engine::Behaviour {
public:
    /// What the close button releases; empty while the cover is down.
    std::function<void()> callback;

    /// Shows the panel and keeps `_callback` for the close button.
    void Activate(std::function<void()> _callback);
    /// Hides the panel and forgets the callback.
    void Deactivate();
    /// The close button: runs the kept callback, then `Deactivate()`.
    void ButtonClose();
};

}  // namespace TarvoTools::QuillManager
