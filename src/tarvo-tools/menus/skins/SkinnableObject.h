#pragma once
#include <utility>

#include "engine/content/Asset.h"
#include "tarvo-tools/core/patterns/EventBusAction.h"

namespace TarvoTools::Menus::Skins {

/// A shared skin value (a colour, a sprite) that many UI elements follow: subscribers get the value
/// when they subscribe and every time it is `Set`. Skin assets outlive scenes; subscribers leave
/// before they go (see `SkinnableObjectTo`).
template <class T>
class SkinnableObject : public engine::Asset {
public:
    using Handler = Core::DesignPatterns::EventBusHandler<T>;

    const T& Value() const { return value; }

    /// Calls `handler` with the current value at once, then on every change.
    void Subscribe(const Handler& handler) {
        if (!handler) return;
        handler(value);
        OnValueChanged.AddListener(handler);
    }
    /// Stops calling `handler` (the subscription made with that same handler).
    void Unsubscibe(const Handler& handler) { OnValueChanged.RemoveListener(handler); }
    /// Stores `newValue` and hands it to every subscriber.
    void Set(T newValue) {
        value = std::move(newValue);
        OnValueChanged.Invoke(value);
    }

    T value{};
    Core::DesignPatterns::EventBusAction<T> OnValueChanged;

protected:
    SkinnableObject() = default;
};

}  // namespace TarvoTools::Menus::Skins
