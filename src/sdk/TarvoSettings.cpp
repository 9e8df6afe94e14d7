/*
 * Checks the SDK settings and registers them, along with the per-platform key block, with the type
 * registry. The registered names are the ones content refers to, so renaming one affects existing
 * settings assets.
 */
#include "sdk/TarvoSettings.h"

#include "engine/content/TypeRegistry.h"

namespace QuillSDK {

std::vector<std::string> TarvoSettings::Problems() const {
    // The comparison is exact, so "debug" is reported as unknown while "Debug" and the empty name
    // give an empty list.
    if (advertisementAdapter.empty() || advertisementAdapter == DebugAdapter) return {};
    return {"advertisementAdapter: unknown adapter \"" + advertisementAdapter + "\" (use \"\" or \"" +
            DebugAdapter + "\")"};
}

}  // namespace QuillSDK

// Registered without a base because it is a plain value nested in the settings, once as `iOs` and
// once as `android`.
ENGINE_REGISTER_TYPE(QuillSDK::PlatformConfiguration) {
    using Configuration = QuillSDK::PlatformConfiguration;
    type.Field("gameAnalyticsGameKey", &Configuration::gameAnalyticsGameKey);
    type.Field("gameAnalyticsSecretKey", &Configuration::gameAnalyticsSecretKey);
    type.Field("attributionAppKey", &Configuration::attributionAppKey);
    type.Field("attributionAppId", &Configuration::attributionAppId);
    type.Field("socialAppId", &Configuration::socialAppId);
}

ENGINE_REGISTER_TYPE(QuillSDK::TarvoSettings) {
    using Settings = QuillSDK::TarvoSettings;
    type.Base<engine::Asset>();
    type.Field("studioName", &Settings::studioName);
    type.Field("gameName", &Settings::gameName);
    type.Field("gameId", &Settings::gameId);
    type.Field("gameState", &Settings::gameState);
    type.Field("advertisementAdapter", &Settings::advertisementAdapter);
    type.Field("iOs", &Settings::iOs);
    type.Field("android", &Settings::android);
}
