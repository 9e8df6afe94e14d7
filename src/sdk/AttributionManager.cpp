/*
 * Turns ad impressions, the install, launches and the tracking answer into attribution events. The
 * three ad methods differ only in event name and placement and meet in `AdWatched`, which fills
 * one of two parameter sets kept as members and sends it. Those sets are shared by the ad calls,
 * so each record overwrites the values of the last one of its kind. Install, session and
 * tracking-answer events build their small parameter lists on the spot. Level and custom events
 * end in `NotSent`, which writes a log line and sends nothing.
 */
#include "sdk/AttributionManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Attribution.h"
#include "sdk/TarvoInternal.h"

namespace QuillSDK {

using engine::services::Attribution;

namespace {

/// The entries of an ad record, the revenue last (left out when there is none).
constexpr std::string_view AdRecordNames[] = {"af_placement", "af_ad_unit_identifier", "af_country_code",
                                              "af_network_name", "af_revenue"};

}  // namespace

AttributionManager::AttributionManager() {
    // The records' entries are made with the manager, at start-up: the first banner then only
    // copies its values over.
    for (const std::string_view name : AdRecordNames) {
        // The revenue entry goes into the second set only, so an impression without revenue is
        // sent with four entries, not with a fifth left over from an earlier ad. A name added to
        // `AdRecordNames` gets its entry here, which `AdWatched` counts on when it searches.
        if (name != "af_revenue") adParameters_.emplace(name, std::string());
        adParametersWithRevenue_.emplace(name, std::string());
    }
}

void AttributionManager::Initialize() {
    const PlatformConfiguration& configuration = TarvoInternal::Platform();
    Attribution::Current().Start(configuration.attributionAppKey, configuration.attributionAppId);
    Attribution::Current().StartTracking();
    // Set last, so `IsInitialized` turns true only after both service calls have returned.
    initialized_ = true;
}

void AttributionManager::AdWatched(std::string_view eventName, std::string_view placement, std::string_view revenue,
                                   std::string_view adUnitIdentifier, std::string_view countryCode,
                                   std::string_view networkName) {
    Attribution::Parameters& parameters = revenue.empty() ? adParameters_ : adParametersWithRevenue_;
    // Paired with `AdRecordNames` by index, so both lists must keep the same order and length: at
    // i = 2 the country code is written under "af_country_code". Swapping two items in one list
    // alone would send values under the wrong names.
    const std::string_view values[] = {placement, adUnitIdentifier, countryCode, networkName, revenue};
    for (std::size_t i = 0; i < std::size(AdRecordNames); ++i) {
        const std::string_view name = AdRecordNames[i];
        // The set without revenue has no such entry; the search would return `end()`, which must
        // not be dereferenced.
        if (name == "af_revenue" && revenue.empty()) continue;
        // Found by a look through the four or five names: a lookup by key would build a string.
        const auto found = std::find_if(parameters.begin(), parameters.end(),
                                        [name](const auto& parameter) { return parameter.first == name; });
        // `found` needs no check because the constructor made an entry for each name that gets
        // this far. Assigning replaces the old value and can reuse the string's storage.
        found->second.assign(values[i]);
    }
    Attribution::Current().SendEvent(eventName, parameters);
}

// Shares its event name with the rewarded video; only the placement value tells the two apart.
void AttributionManager::InterstitialShowed(std::string_view revenue, std::string_view adUnitIdentifier,
                                            std::string_view countryCode, std::string_view networkName) {
    AdWatched("af_ads_watched", "INTERSTITIAL", revenue, adUnitIdentifier, countryCode, networkName);
}

void AttributionManager::RewardVideoValidated(std::string_view revenue, std::string_view adUnitIdentifier,
                                              std::string_view countryCode, std::string_view networkName) {
    AdWatched("af_ads_watched", "REWARD_VIDEO", revenue, adUnitIdentifier, countryCode, networkName);
}

void AttributionManager::BannerLoaded(std::string_view revenue, std::string_view adUnitIdentifier,
                                      std::string_view countryCode, std::string_view networkName) {
    // Banners have an event name of their own, so they are not mixed with the full-screen ads.
    AdWatched("af_ads_banner_watched", "BANNER", revenue, adUnitIdentifier, countryCode, networkName);
}

void AttributionManager::ApplicationInstalled() { Attribution::Current().SendEvent("af_app_install2", {{"af_install", ""}}); }

void AttributionManager::ApplicationSession() { Attribution::Current().SendEvent("af_app_session", {{"af_session", ""}}); }

void AttributionManager::SendAttResult(std::string_view value) {
    Attribution::Current().SendEvent("af_optin_att2", {{"af_value", std::string(value)}});
}

void AttributionManager::NotSent(std::string_view what) {
    engine::Log::Info(std::string("Attribution: ") + std::string(what) + " is not sent to attribution");
}

// The arguments of these five are dropped: the log line names the method, not the level or event,
// and both `CustomEvent` overloads log the same text.
void AttributionManager::LevelStarted(std::string_view) { NotSent("LevelStarted"); }
void AttributionManager::LevelPassed(std::string_view) { NotSent("LevelPassed"); }
void AttributionManager::LevelFailed(std::string_view) { NotSent("LevelFailed"); }
void AttributionManager::CustomEvent(std::string_view) { NotSent("CustomEvent"); }
void AttributionManager::CustomEvent(std::string_view, float) { NotSent("CustomEvent"); }

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::AttributionManager) { type.Base<engine::Behaviour>(); }
