#pragma once
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace QuillSDK {

/// The outside services' keys for one platform.
struct PlatformConfiguration {
    /// Game key of the game-analytics service.
    std::string gameAnalyticsGameKey;
    /// Secret key of the game-analytics service. Never logged or shown: the integration check only
    /// says whether one is configured. Kept empty in the repository and filled by the release build.
    std::string gameAnalyticsSecretKey;
    /// Developer key of the attribution service.
    std::string attributionAppKey;
    /// The app's id at the attribution service (its store id).
    std::string attributionAppId;
    /// The app's id at the social service.
    std::string socialAppId;
};

/// The SDK layer's configuration, the settings asset "TarvoSettings": who made the game, the keys
/// of the outside services per platform, and the advertising adapter to plug in.
class TarvoSettings : public engine::Asset {
public:
    /// The adapters the SDK layer can plug in; "" runs without advertising network.
    static constexpr const char* DebugAdapter = "Debug";

    std::string studioName;
    std::string gameName;
    std::string gameId;
    /// The game's release state as the publisher tracks it ("Prototype", "Live" …).
    std::string gameState;
    /// "" for none, or "Debug" for the editor-preview adapter.
    std::string advertisementAdapter;
    PlatformConfiguration iOs;
    PlatformConfiguration android;

    std::vector<std::string> Problems() const override;
};

}  // namespace QuillSDK
