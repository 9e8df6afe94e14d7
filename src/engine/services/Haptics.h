#pragma once
#include "engine/services/HapticKind.h"

namespace engine::services {

/// The device's haptics package as the game sees it: play one pattern now, fire and forget.
/// `Current()` is the package in use, the local back-end unless another one is installed.
class Haptics {
public:
    virtual ~Haptics() = default;

    /// Plays `kind` at once.
    virtual void Play(HapticKind kind) = 0;

    /// The package the game plays through.
    static Haptics& Current();
    /// Routes every later pulse to `package` (not owned; it must outlive its use); nullptr goes back
    /// to the local back-end.
    static void Install(Haptics* package);
};

}  // namespace engine::services
