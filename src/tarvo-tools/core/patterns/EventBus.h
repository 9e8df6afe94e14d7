#pragma once
#include "tarvo-tools/core/patterns/EventBusAction.h"
#include "tarvo-tools/core/patterns/EventBusHub.h"

namespace TarvoTools::Core::DesignPatterns {

/// The application-wide event hub: `EventBus::Get<OnStartEvent>().AddListener(...)`. The nested names
/// `EventBus::EventBusAction<...>` and `EventBus::EventBusHub` are the namespace's types.
class EventBus {
public:
    template <class... Args>
    using EventBusAction = DesignPatterns::EventBusAction<Args...>;
    using EventBusHub = DesignPatterns::EventBusHub;

    EventBus() = delete;

    /// The application-wide hub, created at first use.
    static EventBusHub& eventBusHub();

    /// `eventBusHub().Get<T>()`.
    template <class T>
    static T& Get() {
        return eventBusHub().Get<T>();
    }
};

}  // namespace TarvoTools::Core::DesignPatterns
