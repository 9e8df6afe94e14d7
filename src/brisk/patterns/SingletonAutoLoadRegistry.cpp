/*
 * Keeps one name-sorted list of auto-loaded singleton classes and turns it into live objects.
 * Registrars add their classes through Register during static initialisation, and the start-up
 * hook later runs CreateAll over the same list. A class registered after that run is listed but
 * gets no object from it.
 */
#include "brisk/patterns/SingletonAutoLoadRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"

namespace BriskKit::DesignPatterns {
namespace {

struct Entry {
    std::string fullName;
    SingletonAutoLoadRegistry::AddComponent addComponent;
};

/// Kept sorted by name, so the creation order is the same whatever order the libraries load in.
std::vector<Entry>& entries() {
    // Built on first use, because registrars in other source files may run before this file's own
    // statics are initialised.
    static std::vector<Entry> instance;
    return instance;
}

const engine::StartupHooks::Registrar createAutoLoadedSingletons{"BriskKit::DesignPatterns::SingletonAutoLoad",
                                                                   &SingletonAutoLoadRegistry::CreateAll};

}  // namespace

void SingletonAutoLoadRegistry::Register(std::string fullName, AddComponent addComponent) {
    auto& list = entries();
    // One search gives both the duplicate check and the insertion point: with "A" and "C" listed,
    // "B" lands at index 1 and the list stays sorted.
    const auto at = std::lower_bound(list.begin(), list.end(), fullName,
                                     [](const Entry& e, const std::string& name) { return e.fullName < name; });
    if (at != list.end() && at->fullName == fullName) {
        engine::Log::Error(engine::Log::Format("SingletonAutoLoad class \"{0}\" is registered twice", fullName));
        return;
    }
    list.insert(at, Entry{std::move(fullName), addComponent});
}

std::vector<std::string> SingletonAutoLoadRegistry::names() {
    std::vector<std::string> result;
    for (const Entry& e : entries()) result.push_back(e.fullName);
    return result;
}

void SingletonAutoLoadRegistry::CreateAll() {
    for (const Entry& e : entries()) {
        engine::SceneObject* object = engine::SceneObject::Create(e.fullName, engine::SceneManager::persistentScene());
        e.addComponent(*object);
    }
}

}  // namespace BriskKit::DesignPatterns
