/*
 * Owns the shared hub as a function-local static, constructed once.
 */
#include "tarvo-tools/core/patterns/EventBus.h"

namespace TarvoTools::Core::DesignPatterns {

EventBusHub& EventBus::eventBusHub() {
    static EventBusHub hub;
    return hub;
}

}  // namespace TarvoTools::Core::DesignPatterns
