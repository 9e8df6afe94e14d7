#pragma once

namespace TarvoTools::Core::DesignPatterns {

/// Base of every event class: an event is a class derived from `EventBusAction<...>`, and the class
/// itself is its key in an `EventBusHub`. Actions hold callbacks bound to them, so they don't copy.
class BaseEventBusAction {
public:
    BaseEventBusAction() = default;
    BaseEventBusAction(const BaseEventBusAction&) = delete;
    BaseEventBusAction& operator=(const BaseEventBusAction&) = delete;
    virtual ~BaseEventBusAction() = default;
};

}  // namespace TarvoTools::Core::DesignPatterns
