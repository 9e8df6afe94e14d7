#pragma once
#include <cstdint>

#include "engine/content/Asset.h"

namespace QuillSDK {

/// Tuning of the SDK layer, the settings asset "TarvoConstants" (these defaults when it is missing).
class TarvoCustomConstants : public engine::Asset {
public:
    /// Shortest gap, in seconds of device time, between the end of one interstitial or rewarded
    /// video and the next interstitial.
    std::int32_t InterstitialDelay = 30;
    /// Height of the banner strip, in screen pixels.
    std::int32_t BannerHeight = 168;
};

}  // namespace QuillSDK
