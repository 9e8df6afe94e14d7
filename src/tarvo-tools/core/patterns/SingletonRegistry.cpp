/*
 * Keeps two process-wide lists of creation functions, filled by registrar objects during static
 * initialization and run by engine start-up hooks. Nothing removes entries, so running a hook
 * again walks the same list again. Class names are built from the stored types only on request.
 */
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

#include "engine/core/Application.h"
#include "engine/core/StartupHooks.h"

namespace TarvoTools::Core::DesignPatterns {
namespace {

// Built on first call, so a registrar in another .cpp can add to it before this file's globals are
// initialized.
std::vector<SingletonRegistry::Entry>& autoInitializeEntries() {
    static std::vector<SingletonRegistry::Entry> entries;
    return entries;
}

std::vector<SingletonRegistry::Entry>& assetEntries() {
    static std::vector<SingletonRegistry::Entry> entries;
    return entries;
}

void CreateAll(const std::vector<SingletonRegistry::Entry>& entries) {
    // A list may grow while it runs (a creation that loads a library registering more): walk by index.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Tested before each entry because a creation may itself start quitting; the rest are then
        // skipped.
        if (engine::Application::isQuitting()) return;
        entries[i].create();
    }
}

std::vector<std::string> NamesOf(const std::vector<SingletonRegistry::Entry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const SingletonRegistry::Entry& entry : entries) names.push_back(FullClassName(entry.type));
    return names;
}

const engine::StartupHooks::Registrar assetHook("TarvoTools.Core.SingletonAsset", [] { SingletonRegistry::LoadAssets(); });
const engine::StartupHooks::Registrar autoInitializeHook("TarvoTools.Core.SingletonAutoInitialize",
                                                         [] { SingletonRegistry::CreateAutoInitialized(); });

}  // namespace

void SingletonRegistry::AddAutoInitialize(std::type_index type, Create create) {
    // Duplicates are kept: a class registered twice gets two components, and its Instance()
    // returns the one created second.
    autoInitializeEntries().push_back({type, create});
}

void SingletonRegistry::AddAsset(std::type_index type, Create create) { assetEntries().push_back({type, create}); }

void SingletonRegistry::CreateAutoInitialized() { CreateAll(autoInitializeEntries()); }

void SingletonRegistry::LoadAssets() { CreateAll(assetEntries()); }

std::vector<std::string> SingletonRegistry::autoInitializeClasses() { return NamesOf(autoInitializeEntries()); }

std::vector<std::string> SingletonRegistry::assetClasses() { return NamesOf(assetEntries()); }

}  // namespace TarvoTools::Core::DesignPatterns
