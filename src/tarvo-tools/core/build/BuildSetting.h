#pragma once
#include <string>
#include <string_view>

#include "tarvo-tools/core/build/BuildTypes.h"
#include "tarvo-tools/core/build/Platforms.h"
#include "tarvo-tools/core/patterns/SingletonAsset.h"

namespace TarvoTools::Core::Build {

/// Which kind of build is running, from the settings asset "BuildHelpersSetting" loaded before the
/// first scene. `Instance()` is empty when the build ships no such asset.
class BuildSetting : public DesignPatterns::SingletonAsset<BuildSetting> {
public:
    static constexpr DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{"BuildHelpersSetting"};
    /// Prefix of the compile-time symbols the build tooling defines for the build type.
    static constexpr std::string_view SymbolPrefix = "TARVOBUILD_";

    Platforms Platform() const { return platform; }
    BuildTypes BuildType() const { return buildType; }
    const std::string& VersionNumber() const { return versionNumber; }
    const std::string& BuildNumber() const { return buildNumber; }

    Platforms platform = Platforms::iOs;
    BuildTypes buildType = BuildTypes::Development;
    std::string versionNumber = "0.0.0";
    std::string buildNumber = "0";
};

}  // namespace TarvoTools::Core::Build
