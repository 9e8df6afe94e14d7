#include "engine/services/LocalGameAnalytics.h"

#include <string>

#include "engine/core/Resets.h"

namespace engine::services {

namespace {

/// Room made in each slot's event name at start-up: the longest names the game sends
/// ("AdsEstimation:Interstitial:Placement:LevelEnd:Completed") fit.
constexpr std::size_t EventIdRoom = 64;
/// Room of the line buffer: an ads line with short names, or an event name of `EventIdRoom`.
constexpr std::size_t LineRoom = 160;

}  // namespace

LocalGameAnalytics::LocalGameAnalytics() {
    for (AnalyticsEvent& slot : memory_.Spares()) slot.eventId.reserve(EventIdRoom);
    line_.reserve(LineRoom);
}

LocalGameAnalytics& LocalGameAnalytics::Shared() {
    static LocalGameAnalytics backEnd;
    return backEnd;
}

void LocalGameAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                             std::string_view progression02) {
    AnalyticsEvent& event = NextSlot("progression");
    event.eventId.append(ToString(status)).append(":").append(progression01);
    if (!progression02.empty()) event.eventId.append(":").append(progression02);
    Record();
}

void LocalGameAnalytics::AddDesignEvent(std::string_view eventId, std::optional<double> value) {
    AnalyticsEvent& event = NextSlot("design");
    event.eventId = eventId;
    event.value = value;
    Record();
}

void LocalGameAnalytics::AddAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                                    std::string_view adPlacement) {
    AnalyticsEvent& event = NextSlot("ads");
    event.action = ToString(action);
    event.adType = ToString(adType);
    event.adSdkName = adSdkName;
    event.adPlacement = adPlacement;
    Record();
}

AnalyticsEvent& LocalGameAnalytics::NextSlot(std::string_view category) {
    AnalyticsEvent& event = memory_.Next();
    event.category = category;
    event.eventId.clear();
    event.value.reset();
    event.action.clear();
    event.adType.clear();
    event.adSdkName.clear();
    event.adPlacement.clear();
    return event;
}

void LocalGameAnalytics::Record() {
    const AnalyticsEvent& event = memory_.Events().back();
    event.WriteJsonLine(line_);
    // One line per event, written off the frame: a crash can only lose or cut the last lines, never an
    // earlier one.
    file_.Append(line_);
}

void LocalGameAnalytics::Clear() { memory_.Clear(); }

namespace {

const Resets::Registrar reset{"engine.services.analytics", [] { LocalGameAnalytics::Shared().Clear(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
