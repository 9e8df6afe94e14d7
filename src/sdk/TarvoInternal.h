#pragma once
#include "sdk/CrossPromoManager.h"
#include "sdk/InternalAdvertisementManager.h"
#include "sdk/InternalAnalyticsManager.h"
#include "sdk/TarvoCustomConstants.h"
#include "sdk/TarvoSettings.h"

namespace QuillSDK {

/// The SDK layer's shared state, set up on first use: its configuration assets and the internal
/// advertisement, analytics and cross-promotion managers.
class TarvoInternal {
public:
    TarvoInternal() = delete;

    /// The settings asset "TarvoSettings", or nullptr when the content has none (the SDK then runs
    /// unconfigured, which is said once in the log).
    static const TarvoSettings* ConfigurationObject();
    /// The keys of the running build's platform (the build setting's, iOS without one); all empty
    /// without a configuration.
    static const PlatformConfiguration& Platform();
    /// The asset "TarvoConstants", or the defaults when there is none.
    static const TarvoCustomConstants& ConfigurationConstants();
    /// The advertisement manager, made on first use with the adapter the configuration names.
    static Internal::AdvertisementManager& Advertisement();
    static Internal::AnalyticsManager& Analytics();
    static Internal::CrossPromoManager& CrossPromo();

    /// Forgets the managers (a new boot in the same process, tests); the next use makes new ones.
    static void Reset();
};

}  // namespace QuillSDK
