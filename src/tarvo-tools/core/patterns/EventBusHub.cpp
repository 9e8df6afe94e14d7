/*
 * Lookup and creation of event actions meet here: Bind and the header's Get both try Find first
 * and call Register only when it yields null. The map owns the actions.
 */
#include "tarvo-tools/core/patterns/EventBusHub.h"

#include "engine/core/Log.h"

namespace TarvoTools::Core::DesignPatterns {

BaseEventBusAction& EventBusHub::Bind(const EventBusActionType& eventBusActionType) {
    if (BaseEventBusAction* registered = Find(eventBusActionType.type)) {
        engine::Log::Error(
            engine::Log::Format("EventBusAction already registered for type {0}", FullClassName(eventBusActionType.type)));
        return *registered;
    }
    return Register(eventBusActionType);
}

BaseEventBusAction* EventBusHub::Find(std::type_index type) const {
    const auto it = eventBusActions.find(type);
    return it == eventBusActions.end() ? nullptr : it->second.get();
}

BaseEventBusAction& EventBusHub::Register(const EventBusActionType& type) {
    // Should create throw, the slot stays null; Find then reports nothing registered and a later
    // call tries again.
    auto& slot = eventBusActions[type.type];
    slot.reset(type.create());
    return *slot;
}

}  // namespace TarvoTools::Core::DesignPatterns
