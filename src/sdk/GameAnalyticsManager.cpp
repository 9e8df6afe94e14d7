/*
 * Translates the SDK layer's analytics calls into game-analytics events, most of them one to one.
 * Ad methods share `AdShown`, level methods differ only in progression status, and custom events
 * pass through as design events. The install and session methods also read and write stored
 * settings, so their results depend on earlier runs of the game.
 */
#include "sdk/GameAnalyticsManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/services/GameAnalytics.h"
#include "engine/services/RemoteSettings.h"

namespace QuillSDK {
namespace {

using engine::services::AdAction;
using engine::services::AdType;
using engine::services::GameAnalytics;
using engine::services::ProgressionStatus;

constexpr const char* DefaultName = "default";

// Both name arguments are the same fixed text: the revenue, ad unit, country and network handed to
// the ad methods do not reach the service.
void AdShown(AdType type) { GameAnalytics::Current().AddAdEvent(AdAction::Show, type, DefaultName, DefaultName); }

}  // namespace

void GameAnalyticsManager::Initialize() {
    // Keeps a repeated call from starting the remote settings again.
    if (initialized_) return;
    engine::services::RemoteSettings::Current().Start();
    initialized_ = true;
}

void GameAnalyticsManager::InterstitialShowed(std::string_view, std::string_view, std::string_view, std::string_view) {
    AdShown(AdType::Interstitial);
}

void GameAnalyticsManager::RewardVideoValidated(std::string_view, std::string_view, std::string_view,
                                                std::string_view) {
    AdShown(AdType::RewardedVideo);
}

void GameAnalyticsManager::BannerLoaded(std::string_view, std::string_view, std::string_view, std::string_view) {
    AdShown(AdType::Banner);
}

void GameAnalyticsManager::ApplicationInstalled() {
    // A missing setting reads as 1, so a fresh install reports once; the 0 stored afterwards stops
    // later calls.
    if (engine::Prefs::GetInt(FirstLaunchKey, 1) != 1) return;
    GameAnalytics::Current().AddDesignEvent("FirstAppLaunch");
    engine::Prefs::SetInt(FirstLaunchKey, 0);
}

void GameAnalyticsManager::ApplicationSession() {
    const int previous = engine::Prefs::GetInt(SessionCountKey, 0);
    if (previous == INT_MAX)
        engine::Log::Warning(engine::Log::Format("GameAnalyticsManager: the session count is at its limit {0}; it stays there", previous));
    // A missing count reads as 0, so the first launch reports 1 and the next 2. Adding 1 to
    // `INT_MAX` would be signed overflow, which is undefined, so the count stays there.
    const int session = previous == INT_MAX ? INT_MAX : previous + 1;
    GameAnalytics::Current().AddDesignEvent("AppLaunch", session);
    engine::Prefs::SetInt(SessionCountKey, session);
}

// The tracking answer produces no event in this back-end.
void GameAnalyticsManager::SendAttResult(std::string_view) {}

void GameAnalyticsManager::LevelStarted(std::string_view level) {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Start, level);
}

void GameAnalyticsManager::LevelPassed(std::string_view level) {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Complete, level);
}

void GameAnalyticsManager::LevelFailed(std::string_view level) {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Fail, level);
}

void GameAnalyticsManager::CustomEvent(std::string_view eventName) { GameAnalytics::Current().AddDesignEvent(eventName); }

void GameAnalyticsManager::CustomEvent(std::string_view eventName, float eventValue) {
    GameAnalytics::Current().AddDesignEvent(eventName, eventValue);
}

}  // namespace QuillSDK
