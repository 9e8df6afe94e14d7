#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace TarvoTools::Core::DesignPatterns::Datastores {

/// One entry of a designer store, known by a GUID that stays the same across builds.
class Element : public engine::Asset {
public:
    /// A new element with a fresh random GUID.
    Element();

    std::string guid;
    std::string _name = "Unnamed";
    bool initialized = false;
    /// Callbacks waiting for `Initialize`; not persisted.
    std::vector<std::function<void()>> OnInitialize;

    const std::string& Guid() const { return guid; }
    const std::string& Name() const { return _name; }

    /// Marks the element initialised and runs the pending `OnInitialize` callbacks once.
    virtual void Initialize();
    /// Runs `callback` now if the element is initialised, otherwise at `Initialize`.
    void AfterInitialization(std::function<void()> callback);
};

}  // namespace TarvoTools::Core::DesignPatterns::Datastores
