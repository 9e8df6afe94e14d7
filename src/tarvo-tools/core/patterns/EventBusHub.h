#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "tarvo-tools/core/patterns/BaseEventBusAction.h"
#include "tarvo-tools/core/patterns/ClassName.h"

namespace TarvoTools::Core::DesignPatterns {

/// An event class known at run time, for `EventBusHub::Bind(type)`: its key and how to make one.
struct EventBusActionType {
    std::type_index type;
    BaseEventBusAction* (*create)();

    template <class T>
    static EventBusActionType Of() {
        static_assert(std::is_base_of_v<BaseEventBusAction, T> && std::is_default_constructible_v<T>,
                      "an event class derives from EventBusAction and has a parameterless constructor");
        return {typeid(T), [] { return static_cast<BaseEventBusAction*>(new T()); }};
    }
};

/// A registry from event class to the single action of that class. `EventBus` holds the
/// application-wide one; other code may keep hubs of its own. Registrations are never removed.
class EventBusHub {
public:
    EventBusHub() = default;
    EventBusHub(const EventBusHub&) = delete;
    EventBusHub& operator=(const EventBusHub&) = delete;

    /// The action of class `T`, created and registered on first use.
    template <class T>
    T& Get() {
        if (BaseEventBusAction* registered = Find(typeid(T))) return static_cast<T&>(*registered);
        return static_cast<T&>(Register(EventBusActionType::Of<T>()));
    }

    /// Creates and registers an action of class `T`; when one is registered already, logs
    /// "EventBusAction already registered for type {0}" and returns that one.
    template <class T>
    BaseEventBusAction& Bind() {
        return Bind(EventBusActionType::Of<T>());
    }
    BaseEventBusAction& Bind(const EventBusActionType& eventBusActionType);

    /// The registered action of that class, or nullptr.
    BaseEventBusAction* Find(std::type_index type) const;

private:
    BaseEventBusAction& Register(const EventBusActionType& type);

    std::unordered_map<std::type_index, std::unique_ptr<BaseEventBusAction>> eventBusActions;
};

}  // namespace TarvoTools::Core::DesignPatterns
