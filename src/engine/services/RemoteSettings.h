#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::services {

/// Remote settings served by the game-analytics service: text values by key, fetched once after the
/// service starts, with the A/B test the player was put in. `Current()` is the service in use, the
/// local back-end unless another one is installed.
class RemoteSettings {
public:
    using Listener = std::function<void()>;

    virtual ~RemoteSettings() = default;

    /// Starts the service and its first fetch; a second call does nothing.
    virtual void Start() = 0;
    /// Once per frame, from the service's own component: lets a started fetch arrive.
    virtual void Tick() = 0;

    /// Whether the values have arrived (with or without any value in them).
    virtual bool IsRemoteConfigsReady() const = 0;
    /// The served text for `key`, or `fallback` when there is none or nothing arrived yet.
    virtual std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view fallback) const = 0;
    /// Id of the A/B test the player is in; empty when none.
    virtual std::string ABTestId() const = 0;
    /// Id of the player's variant of that test; empty when none.
    virtual std::string ABTestVariantId() const = 0;

    /// Adds a listener called each time the values are updated; returns an id for `RemoveListener`.
    virtual int AddOnRemoteConfigsUpdated(Listener listener) = 0;
    virtual void RemoveOnRemoteConfigsUpdated(int id) = 0;

    /// The service the game reads its remote settings from.
    static RemoteSettings& Current();
    /// Routes every later query to `service` (not owned; it must outlive its use); nullptr goes back
    /// to the local back-end.
    static void Install(RemoteSettings* service);
};

}  // namespace engine::services
