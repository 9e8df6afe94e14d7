/*
 * Sends the analytics events of one part of a level, reading the level's name through `levelEvent`
 * each time. It keeps its own start time, apart from the level's, so `ProgressionStart` must come
 * before an ending here as well.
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

// Keeps a pointer to the level rather than a copy of its name, so the level must outlive this
// record.
StepEvent::StepEvent(LevelEvent& level, std::int32_t partNumber)
    : levelEvent(&level), index(NumberedName("Part_", partNumber)) {}

void StepEvent::ProgressionStart() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Start, levelEvent->index, index);
    sessionPlaytimeStart = AnalyticsTime::CurrentSessionPlaytime();
}

void StepEvent::ProgressionComplete() {
    // Progression events pass level and part as two arguments, while the design events below join
    // them with colons.
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Complete, levelEvent->index, index);
    ProgressionTime();
}

void StepEvent::ProgressionFailed() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Fail, levelEvent->index, index);
    ProgressionTime();
}

// Part 2 of level 1, started at 30 and ended at 42, sends "Time:Level_0001:Part_0002" with 12.
void StepEvent::ProgressionTime() {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"Time:", levelEvent->index, ":", index}),
                                            AnalyticsTime::CurrentSessionPlaytime() - sessionPlaytimeStart);
}

void StepEvent::Reset() { GameAnalytics::Current().AddDesignEvent(JoinedName({"Reset:", levelEvent->index, ":", index})); }

void StepEvent::Skip() { GameAnalytics::Current().AddDesignEvent(JoinedName({"Skip:", levelEvent->index, ":", index})); }

// `eventName` must not point into the `JoinedName` buffer, which is cleared before it is read.
void StepEvent::CustomEvent(std::string_view eventName) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({levelEvent->index, ":", index, ":", eventName}));
}

void StepEvent::CustomEvent(std::string_view eventName, float eventValue) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({levelEvent->index, ":", index, ":", eventName}), eventValue);
}

}  // namespace TarvoTools::QuillManager
