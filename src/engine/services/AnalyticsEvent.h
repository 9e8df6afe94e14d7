#pragma once
#include <optional>
#include <string>

namespace engine::services {

/// How far a player got with one progression (a level, or a part of one).
enum class ProgressionStatus { Start, Complete, Fail };

/// What happened to an advertisement. The game reports shown ads only.
enum class AdAction { Show };

enum class AdType { Interstitial, RewardedVideo, Banner };

/// "Start", "Complete", "Fail".
const char* ToString(ProgressionStatus status);
/// "show".
const char* ToString(AdAction action);
/// "interstitial", "rewarded_video", "banner".
const char* ToString(AdType type);

/// One event as the game-analytics back-end recorded it. Progression and design events use
/// `eventId` (and design events `value` when one was given); ads events use the four ad fields.
struct AnalyticsEvent {
    /// "progression", "design" or "ads".
    std::string category;
    /// "Start:Level_0001", "Time:Level_0003" …; empty for ads events.
    std::string eventId;
    std::optional<double> value;
    std::string action;
    std::string adType;
    std::string adSdkName;
    std::string adPlacement;

    /// The event as one line of "analytics.jsonl": a JSON object without a newline, keys in the
    /// order the service documents, `value` written as an integer when it is a whole number.
    std::string ToJsonLine() const;
    /// The same line written into `line` (its old text replaced), which keeps its capacity: an event
    /// logged every frame costs no allocation once the buffer has grown to its longest line.
    void WriteJsonLine(std::string& line) const;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine::services
