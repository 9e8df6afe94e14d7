/*
 * Gives each new element a fresh GUID and holds callbacks back until Initialize runs them in the
 * order they were added. The GUID, name and initialised flag are registered as fields, the
 * callbacks are not.
 */
#include "tarvo-tools/core/save/datastores/Element.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/core/save/GuidText.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

Element::Element() : guid(Save::NewGuidText()) {}

void Element::Initialize() {
    // Set before the callbacks run, so one that calls AfterInitialization gets its callback run at
    // once rather than queued.
    initialized = true;
    // A callback may register another one; run the list taken now and clear it first.
    std::vector<std::function<void()>> pending = std::move(OnInitialize);
    OnInitialize.clear();
    for (const auto& callback : pending)
        if (callback) callback();
}

void Element::AfterInitialization(std::function<void()> callback) {
    if (initialized) {
        if (callback) callback();
        return;
    }
    OnInitialize.push_back(std::move(callback));
}

}  // namespace TarvoTools::Core::DesignPatterns::Datastores

ENGINE_REGISTER_TYPE(TarvoTools::Core::DesignPatterns::Datastores::Element) {
    using TarvoTools::Core::DesignPatterns::Datastores::Element;
    type.Field("guid", &Element::guid);
    type.Field("_name", &Element::_name);
    type.Field("initialized", &Element::initialized);
}
