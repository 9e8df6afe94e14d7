#pragma once
#include "engine/core/Behaviour.h"

namespace QuillSDK {

namespace Internal {

/// The cross-promotion service. This game ships without it, so consent queries answer the
/// service's default, true, with a log line saying so.
class CrossPromoManager {
public:
    bool GetConsent() const;
};

}  // namespace Internal

/// The cross-promotion component of the "TarvoSDK" object; answers through the internal manager.
class CrossPromoManager final : public engine::Behaviour {
public:
    /// Whether the player consented to data collection.
    bool GetConsent() const;
};

}  // namespace QuillSDK
