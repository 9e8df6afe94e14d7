/*
 * Turns a recorded event into one JSON line and the enums into the words stored in it. The
 * category alone decides which fields are written, so a field filled in for another kind of event
 * is silently left out. Each key is appended just before its value, because the comma before a key
 * is chosen from how the line ends so far.
 */
#include "engine/services/AnalyticsEvent.h"

#include "engine/services/JsonLine.h"

namespace engine::services {


void AnalyticsEvent::WriteJsonLine(std::string& line) const {
    line.clear();
    line += '{';
    AppendJsonKey(line, "category");
    AppendJsonString(line, category);
    if (category == "ads") {
        AppendJsonKey(line, "action");
        AppendJsonString(line, action);
        AppendJsonKey(line, "ad_type");
        AppendJsonString(line, adType);
        AppendJsonKey(line, "ad_sdk_name");
        AppendJsonString(line, adSdkName);
        AppendJsonKey(line, "ad_placement");
        AppendJsonString(line, adPlacement);
    } else {
        AppendJsonKey(line, "event_id");
        AppendJsonString(line, eventId);
        // A given value of 0 is still written; only an absent one drops the key.
        if (value) {
            AppendJsonKey(line, "value");
            AppendJsonNumber(line, *value);
        }
    }
    line += '}';
}

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a number cast to the enum that names no enumerator.
    return "Start";
}

const char* ToString(AdAction) { return "show"; }

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Banner: return "banner";
    }
    return "interstitial";
}

std::string AnalyticsEvent::ToJsonLine() const {
    std::string line;
    WriteJsonLine(line);
    return line;
}

}  // namespace engine::services
