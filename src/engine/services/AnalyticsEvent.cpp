#include "engine/services/AnalyticsEvent.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine::services {
namespace {

/// Whole numbers are written without a fraction ("value":40), as the service shows them.
nlohmann::ordered_json ValueJson(double value) {
    constexpr double largestExactInteger = 9007199254740992.0;  // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= largestExactInteger)
        return static_cast<std::int64_t>(value);
    // JSON has no infinity or NaN; the writer turns them into null rather than a broken line.
    return value;
}

}  // namespace

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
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
    nlohmann::ordered_json line;
    line["category"] = category;
    if (category == "ads") {
        line["action"] = action;
        line["ad_type"] = adType;
        line["ad_sdk_name"] = adSdkName;
        line["ad_placement"] = adPlacement;
    } else {
        line["event_id"] = eventId;
        if (value) line["value"] = ValueJson(*value);
    }
    // Names come from game code and may hold any bytes: invalid UTF-8 is replaced, never thrown on.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine::services
