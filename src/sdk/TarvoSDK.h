#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/AdvertisementManager.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/CrossPromoManager.h"

namespace QuillSDK {

/// The SDK layer's root, on the persistent object "TarvoSDK" made before the first scene loads.
/// When created it adds the advertisement, analytics and cross-promotion components to its object,
/// then initialises advertising and analytics, in that order.
class TarvoSDK final : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "TarvoSDK";

    /// The live root, or nullptr.
    static TarvoSDK* Instance() { return instance.Get(); }
    static AdvertisementManager* Advertisement();
    static AnalyticsManager* Analytics();
    static CrossPromoManager* CrossPromo();

    /// The start-up step: unless an object named "TarvoSDK" exists, makes the three persistent
    /// objects: the attribution manager's, "TarvoSDK", and the game-analytics service's.
    static void CreateServices();

    void Awake() override;

private:
    inline static engine::Ref<TarvoSDK> instance;
    engine::Ref<AdvertisementManager> advertisement_;
    engine::Ref<AnalyticsManager> analytics_;
    engine::Ref<CrossPromoManager> crossPromo_;
};

}  // namespace QuillSDK
