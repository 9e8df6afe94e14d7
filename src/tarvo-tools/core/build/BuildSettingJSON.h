#pragma once
#include <string>
#include <string_view>

#include "tarvo-tools/core/build/BuildSetting.h"

namespace TarvoTools::Core::Build {

/// The build settings as plain strings, for build tooling.
struct BuildSettingJSON {
    std::string Platform = "iOs";
    std::string BuildType = "Development";
    std::string VersionNumber = "0.0.0";
    std::string BuildNumber = "0";

    static BuildSettingJSON From(const BuildSetting& setting);
};

/// "iOs" or "Android".
std::string_view ToString(Platforms platform);
/// "Development", "UA", "SoftLaunch" or "Launch".
std::string_view ToString(BuildTypes buildType);

}  // namespace TarvoTools::Core::Build
