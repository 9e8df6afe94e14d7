/*
 * Gives the build settings their text forms and registers them as a singleton asset. The ToString
 * functions turn the enums into names, which BuildSettingJSON::From combines with the two version
 * strings.
 */
#include "tarvo-tools/core/build/BuildSetting.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/core/build/BuildSettingJSON.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace TarvoTools::Core::Build {

// Any value other than Android yields "iOs".
std::string_view ToString(Platforms platform) { return platform == Platforms::Android ? "Android" : "iOs"; }

std::string_view ToString(BuildTypes buildType) {
    switch (buildType) {
        case BuildTypes::UA: return "UA";
        case BuildTypes::SoftLaunch: return "SoftLaunch";
        case BuildTypes::Launch: return "Launch";
        // Covers Development and also any number outside the enum.
        default: return "Development";
    }
}

BuildSettingJSON BuildSettingJSON::From(const BuildSetting& setting) {
    // The values are matched by position and all four are strings, so a swapped pair would still
    // compile; keep the order of the struct's members.
    return {std::string(ToString(setting.Platform())), std::string(ToString(setting.BuildType())),
            setting.VersionNumber(), setting.BuildNumber()};
}

}  // namespace TarvoTools::Core::Build

ENGINE_REGISTER_TYPE(TarvoTools::Core::Build::BuildSetting) {
    using namespace TarvoTools::Core::Build;
    type.Base<engine::Asset>();
    // These names repeat the spellings in ToString; change both together.
    type.Enum("platform", &BuildSetting::platform, {{"iOs", Platforms::iOs}, {"Android", Platforms::Android}});
    type.Enum("buildType", &BuildSetting::buildType,
              {{"Development", BuildTypes::Development},
               {"UA", BuildTypes::UA},
               {"SoftLaunch", BuildTypes::SoftLaunch},
               {"Launch", BuildTypes::Launch}});
    type.Field("versionNumber", &BuildSetting::versionNumber);
    type.Field("buildNumber", &BuildSetting::buildNumber);
}

TARVO_SINGLETON_ASSET(TarvoTools::Core::Build::BuildSetting);
