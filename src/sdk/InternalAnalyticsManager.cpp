/*
 * Turns each analytics call into one synchronous pass over the managers in use, and runs the
 * launch sequence that opens this path. Until Initialize has run with consent, ForEach returns at
 * once, so earlier events are dropped, not queued. Install events depend on a stored setting,
 * session events do not, and the social service is activated last, outside ForEach.
 */
#include "sdk/InternalAnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SocialSdk.h"

namespace QuillSDK::Internal {

void AnalyticsManager::Initialize(bool consent) {
    if (!consent) {
        engine::Log::Warning("Analytics: no consent, analytics stay off");
        return;
    }
    // Looked up only here, so the object has to exist by now; one made later gets no events unless
    // Initialize runs again.
    if (engine::SceneObject* object = engine::SceneObject::Find(AttributionManager::ObjectName))
        attribution_ = engine::Ref<AttributionManager>(object->GetComponent<AttributionManager>());
    // Has to be set before the first ForEach, which skips every manager while it is false.
    initialized_ = true;
    ForEach([](IAnalyticsManager& manager) { manager.Initialize(); });
    // A missing setting reads as 0, so the first run sends the install events. The 1 is written
    // after them: a run that stops in between sends them again next time.
    if (engine::Prefs::GetInt(AppInstalledKey, 0) != 1) {
        ForEach([](IAnalyticsManager& manager) { manager.ApplicationInstalled(); });
        engine::Prefs::SetInt(AppInstalledKey, 1);
    }
    ForEach([](IAnalyticsManager& manager) { manager.ApplicationSession(); });
    ActivateSocialApp();
}

void AnalyticsManager::ActivateSocialApp() {
    engine::services::SocialSdk& social = engine::services::SocialSdk::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The completion carries no result, so success is read back from the service. It captures no
    // manager and may run after this one is gone.
    social.Initialize([&social] {
        if (social.IsInitialized())
            social.ActivateApp();
        else
            engine::Log::Warning("Social SDK: failed to initialize, app activation not reported");
    });
}

void AnalyticsManager::InterstitialShowed(std::string_view revenue, std::string_view adUnitIdentifier,
                                          std::string_view countryCode, std::string_view networkName) {
    ForEach([&](IAnalyticsManager& m) { m.InterstitialShowed(revenue, adUnitIdentifier, countryCode, networkName); });
}

void AnalyticsManager::RewardVideoValidated(std::string_view revenue, std::string_view adUnitIdentifier,
                                            std::string_view countryCode, std::string_view networkName) {
    ForEach([&](IAnalyticsManager& m) { m.RewardVideoValidated(revenue, adUnitIdentifier, countryCode, networkName); });
}

void AnalyticsManager::BannerLoaded(std::string_view revenue, std::string_view adUnitIdentifier,
                                    std::string_view countryCode, std::string_view networkName) {
    ForEach([&](IAnalyticsManager& m) { m.BannerLoaded(revenue, adUnitIdentifier, countryCode, networkName); });
}

void AnalyticsManager::SendAttResult(std::string_view value) {
    ForEach([&](IAnalyticsManager& m) { m.SendAttResult(value); });
}

void AnalyticsManager::LevelStarted(std::string_view level) {
    ForEach([&](IAnalyticsManager& m) { m.LevelStarted(level); });
}

void AnalyticsManager::LevelPassed(std::string_view level) {
    ForEach([&](IAnalyticsManager& m) { m.LevelPassed(level); });
}

void AnalyticsManager::LevelFailed(std::string_view level) {
    ForEach([&](IAnalyticsManager& m) { m.LevelFailed(level); });
}

void AnalyticsManager::CustomEvent(std::string_view eventName) {
    ForEach([&](IAnalyticsManager& m) { m.CustomEvent(eventName); });
}

void AnalyticsManager::CustomEvent(std::string_view eventName, float eventValue) {
    ForEach([&](IAnalyticsManager& m) { m.CustomEvent(eventName, eventValue); });
}

}  // namespace QuillSDK::Internal
