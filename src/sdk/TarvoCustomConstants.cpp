/*
 * Registers the SDK's tuning asset type and the names under which the type registry knows its two
 * fields.
 */
#include "sdk/TarvoCustomConstants.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(QuillSDK::TarvoCustomConstants) {
    using Constants = QuillSDK::TarvoCustomConstants;
    type.Base<engine::Asset>();
    type.Field("InterstitialDelay", &Constants::InterstitialDelay);
    type.Field("BannerHeight", &Constants::BannerHeight);
}
