#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "sdk/RemoteConfig.h"

namespace QuillSDK {

/// Overwrites the game's remotely settable static fields (those declared with
/// `RemoteConfigAttribute`) with the values the game-analytics service serves, once they arrive, and
/// reports each applied value as a design event. In debug mode the designer's pairs are used instead.
class EasyRemoteConfig final : public engine::Behaviour {
public:
    /// Where remote values come from.
    enum class Backends { GameAnalytics };

    /// Designer value: `Initialize()` when the component starts.
    bool initializeAtStart = true;
    Backends backend = Backends::GameAnalytics;
    /// Designer value: use `debugRemoteConfigs` instead of the service.
    bool forceDebug = false;
    std::vector<DebugRemoteConfig> debugRemoteConfigs;

    /// Registers the marked fields and callbacks and asks for the values (debug pairs, or the
    /// service's now if ready and at each update). A second call does nothing.
    void Initialize();
    /// Runs `action` now if a fetch has completed, else after the first one.
    void WhenRemoteConfigFetched(std::function<void()> action);

    const std::vector<RemoteConfig>& remoteConfigs() const { return remoteConfigs_; }
    bool isRemoteConfigFetched() const { return isRemoteConfigFetched_; }

    void Start() override;
    void OnDestroy() override;

private:
    static std::string_view BackendName(Backends backend);
    /// Stores `text` as the setting's value and writes it to the field (kept on a parse failure).
    static void Set(RemoteConfig& config, std::string_view text);
    void ApplyServedValues();
    void FetchComplete();

    std::vector<RemoteConfig> remoteConfigs_;
    std::vector<const TarvoTools::RemoteConfigs::OnRemoteConfigsUpdatedAttribute*> onRemoteConfigsUpdateds_;
    std::vector<std::function<void()>> whenRemoteConfigFetched_;
    bool isRemoteConfigFetched_ = false;
    bool initialized_ = false;
    int updateListener_ = 0;
};

}  // namespace QuillSDK
