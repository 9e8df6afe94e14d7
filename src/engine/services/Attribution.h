#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine::services {

/// The attribution service: started with the platform's developer key and app id, then tracking;
/// named events with text parameters. `Current()` is the service in use, the local back-end unless
/// another one is installed.
class Attribution {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~Attribution() = default;

    /// Configures the service for this app; events are sent only once tracking has begun.
    virtual void Start(std::string_view devKey, std::string_view appId) = 0;
    virtual void StartTracking() = 0;
    /// True until tracking has begun (the service's own "stopped" query).
    virtual bool IsStopped() const = 0;
    virtual void SendEvent(std::string_view eventName, const Parameters& parameters) = 0;

    static Attribution& Current();
    /// Routes every later call to `service` (not owned; it must outlive its use); nullptr goes back
    /// to the local back-end.
    static void Install(Attribution* service);
};

}  // namespace engine::services
