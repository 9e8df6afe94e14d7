#pragma once
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "tarvo-tools/core/save/datastores/Element.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

/// A designer list of elements of type `T`; `Store<>` is the field-less base of every store.
template <class T = void>
class Store;

template <>
class Store<void> : public engine::Asset {};

template <class T>
class Store : public Store<void> {
    static_assert(std::is_base_of_v<Element, T>, "a store holds elements");

public:
    /// Designer-filled, in list order.
    std::vector<T*> elements;

    const std::vector<T*>& Elements() const { return elements; }

    /// The first element whose GUID is exactly `guid`, or null.
    T* GetElementByGuid(std::string_view guid) const {
        for (T* element : elements)
            if (element && element->Guid() == guid) return element;
        return nullptr;
    }
    /// The first element whose name is exactly `name`, or null.
    T* GetElementByName(std::string_view name) const {
        for (T* element : elements)
            if (element && element->Name() == name) return element;
        return nullptr;
    }
    /// Initialises every element in list order.
    virtual void Initialize() {
        for (T* element : elements)
            if (element) element->Initialize();
    }
};

}  // namespace TarvoTools::Core::DesignPatterns::Datastores
