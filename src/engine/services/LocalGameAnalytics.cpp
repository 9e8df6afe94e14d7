#include "engine/services/LocalGameAnalytics.h"

#include <string>

#include "engine/core/Resets.h"

namespace engine::services {

LocalGameAnalytics& LocalGameAnalytics::Shared() {
    static LocalGameAnalytics backEnd;
    return backEnd;
}

void LocalGameAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                             std::string_view progression02) {
    std::string eventId = ToString(status);
    eventId.append(":").append(progression01);
    if (!progression02.empty()) eventId.append(":").append(progression02);
    AnalyticsEvent event;
    event.category = "progression";
    event.eventId = std::move(eventId);
    Record(std::move(event));
}

void LocalGameAnalytics::AddDesignEvent(std::string_view eventId, std::optional<double> value) {
    AnalyticsEvent event;
    event.category = "design";
    event.eventId = eventId;
    event.value = value;
    Record(std::move(event));
}

void LocalGameAnalytics::AddAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                                    std::string_view adPlacement) {
    AnalyticsEvent event;
    event.category = "ads";
    event.action = ToString(action);
    event.adType = ToString(adType);
    event.adSdkName = adSdkName;
    event.adPlacement = adPlacement;
    Record(std::move(event));
}

void LocalGameAnalytics::Record(AnalyticsEvent event) {
    // One line per event, written off the frame: a crash can only lose or cut the last lines, never an
    // earlier one.
    file_.Append(event.ToJsonLine());
    events_.push_back(std::move(event));
}

namespace {

const Resets::Registrar reset{"engine.services.analytics", [] { LocalGameAnalytics::Shared().Clear(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace engine::services
