/*
 * Compares the stored version with the running one and reports a difference to callbacks.
 * WhenUpdated queues callbacks until Awake has run the check; later ones are answered from the
 * static results.
 */
#include "tarvo-tools/core/build/AppVersion.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace TarvoTools::Core::Build {
namespace {
constexpr const char* VersionKey = "AppVersion";
}

bool AppVersion::hasBeenUpdated = false;
std::string AppVersion::previousVersion;
std::string AppVersion::currentVersion;
bool AppVersion::isInitialized = false;
std::vector<AppVersion::UpdatedCallback> AppVersion::whenUpdated;

void AppVersion::WhenUpdated(UpdatedCallback callback) {
    if (!callback) return;
    if (!isInitialized)
        whenUpdated.push_back(std::move(callback));
    else if (hasBeenUpdated)
        callback(previousVersion, currentVersion);
}

void AppVersion::Awake() {
    SingletonAutoInitialize::Awake();
    previousVersion = engine::Prefs::GetString(VersionKey, "0.0.0");
    currentVersion = engine::Application::version();
    // Any difference counts, a downgrade too: stored "1.2.0" against running "1.1.0" is reported
    // as an update.
    hasBeenUpdated = previousVersion != currentVersion;
    // Set before the callbacks run, so that a WhenUpdated call made inside one takes the immediate
    // path.
    isInitialized = true;
    // Taken out first: a callback that registers another is then called at once, not lost.
    std::vector<UpdatedCallback> kept = std::exchange(whenUpdated, {});
    if (hasBeenUpdated)
        for (const UpdatedCallback& callback : kept) callback(previousVersion, currentVersion);
    // Stored last: if the process ends during a callback, the next start still sees the old
    // version.
    engine::Prefs::SetString(VersionKey, currentVersion);
}

}  // namespace TarvoTools::Core::Build

ENGINE_REGISTER_TYPE(TarvoTools::Core::Build::AppVersion) { type.Base<engine::Behaviour>(); }

TARVO_SINGLETON_AUTO_INITIALIZE(TarvoTools::Core::Build::AppVersion);
