/*
 * Sends the analytics events of one part of a level, taking the level's name from the record that
 * owns it. Progression events pass level and part as two separate arguments, while design events
 * join them into one colon-separated name. ProgressionStart must precede completing or failing, as
 * both report the time since its mark.
 */
#include "tarvo-tools/quill-manager/StepEvent.h"

#include "engine/services/GameAnalytics.h"
#include "tarvo-tools/quill-manager/AnalyticsTime.h"
#include "tarvo-tools/quill-manager/EventNames.h"
#include "tarvo-tools/quill-manager/LevelEvent.h"

namespace TarvoTools::QuillManager {
namespace {

using engine::services::GameAnalytics;
using engine::services::ProgressionStatus;

}  // namespace

// Keeps only a pointer to the level, so the level must outlive this record and stay at the same
// address.
StepEvent::StepEvent(LevelEvent& level, std::int32_t partNumber)
    : levelEvent(&level), index(NumberedName("Part_", partNumber)) {}

// For level 1 and part 2 this gives "Level_0001:Part_0002".
std::string StepEvent::FullName() const { return levelEvent->index + ":" + index; }

void StepEvent::ProgressionStart() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Start, levelEvent->index, index);
    sessionPlaytimeStart = AnalyticsTime::CurrentSessionPlaytime();
}

void StepEvent::ProgressionComplete() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Complete, levelEvent->index, index);
    ProgressionTime();
}

void StepEvent::ProgressionFailed() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Fail, levelEvent->index, index);
    ProgressionTime();
}

void StepEvent::ProgressionTime() {
    // With no start yet the mark is still 0, and the value is the whole session time.
    GameAnalytics::Current().AddDesignEvent("Time:" + FullName(),
                                            AnalyticsTime::CurrentSessionPlaytime() - sessionPlaytimeStart);
}

void StepEvent::Reset() { GameAnalytics::Current().AddDesignEvent("Reset:" + FullName()); }

void StepEvent::Skip() { GameAnalytics::Current().AddDesignEvent("Skip:" + FullName()); }

void StepEvent::CustomEvent(std::string_view eventName) {
    GameAnalytics::Current().AddDesignEvent(FullName() + ":" + std::string(eventName));
}

void StepEvent::CustomEvent(std::string_view eventName, float eventValue) {
    GameAnalytics::Current().AddDesignEvent(FullName() + ":" + std::string(eventName), eventValue);
}

}  // namespace TarvoTools::QuillManager
