#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tarvo-tools/core/patterns/SingletonAutoInitialize.h"

namespace TarvoTools::Core::Build {

/// Detects the first start after an update: when created (before the first scene) it compares the
/// version stored in the engine's settings under "AppVersion" ("0.0.0" when none, so a first
/// installation counts as an update) with the application's version, then stores the current one.
class AppVersion : public DesignPatterns::SingletonAutoInitialize<AppVersion> {
public:
    /// Called with the previous and the current version.
    using UpdatedCallback = std::function<void(const std::string& previousVersion, const std::string& currentVersion)>;

    static bool hasBeenUpdated;
    static std::string previousVersion;
    static std::string currentVersion;
    static bool isInitialized;

    /// Calls `callback` at once when the check has run and found an update; keeps it for the check
    /// when the check has not run yet; otherwise never calls it.
    static void WhenUpdated(UpdatedCallback callback);

    /// Runs the version check.
    void Awake() override;

private:
    /// Callbacks waiting for the check. Static, so that one given before the service exists is kept.
    static std::vector<UpdatedCallback> whenUpdated;
};

}  // namespace TarvoTools::Core::Build
