#pragma once
#include <optional>
#include <string_view>

#include "engine/services/AnalyticsEvent.h"

namespace engine::services {

/// The game-analytics service as the game sees it: progression, design and ads events, fire and
/// forget. `Current()` is the service in use, the local back-end unless another one is installed.
/// Remote settings served by the same service are a separate facade of this folder.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    /// A progression event named `progression01`, or `progression01:progression02` when the second
    /// name is not empty (a level and one of its parts).
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02 = {}) = 0;
    /// A design event: a colon-separated name, with a value when one is given.
    virtual void AddDesignEvent(std::string_view eventId, std::optional<double> value = {}) = 0;
    virtual void AddAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                            std::string_view adPlacement) = 0;

    /// The service the game reports to.
    static GameAnalytics& Current();
    /// Routes every later event to `service` (not owned; it must outlive its use); nullptr goes
    /// back to the local back-end.
    static void Install(GameAnalytics* service);
};

}  // namespace engine::services
