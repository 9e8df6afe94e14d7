/*
 * Sends the analytics events of one level, under names the constructor builds once and the methods
 * reuse. `ProgressionStart` notes the session clock, and both endings go through
 * `ProgressionTime`, which sends the difference, so a start must precede an ending for the time to
 * be right. Score-like events take their name from `indexAndWorld`, which `SetWorld` replaces, so
 * its call decides how later ones are filed. `GetStep` hands out part records that keep a pointer
 * back to this level.
 */
#include "tarvo-tools/quill-manager/LevelEvent.h"

#include <charconv>

#include "engine/services/GameAnalytics.h"
#include "tarvo-tools/quill-manager/AnalyticsTime.h"
#include "tarvo-tools/quill-manager/EventNames.h"

namespace TarvoTools::QuillManager {
namespace {

using engine::services::GameAnalytics;
using engine::services::ProgressionStatus;

/// The shortest text that reads back as the same float ("2", "0.5", "1e+07").
std::string FloatText(float value) {
    // The longest shortest-form float, such as "-1.17549435e-38", takes 15 characters, so 32 leave
    // room and the error code needs no check.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // `to_chars` writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, written.ptr);
}

}  // namespace

// `indexAndWorld` copies `index`, which works because `index` is declared first in the class:
// members are initialised in declaration order.
LevelEvent::LevelEvent(std::int32_t levelNumber, std::string_view analyticsId)
    : index(NumberedName("Level_", levelNumber)),
      id(analyticsId.empty() ? std::string() : "LvlId_" + std::string(analyticsId)),
      hasId(!analyticsId.empty()),
      indexAndWorld(index) {}

void LevelEvent::ProgressionStart() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Start, index);
    if (hasId) GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Start, id);
    // Each start overwrites the last one, so a replay is timed from its own beginning.
    sessionPlaytimeStart = AnalyticsTime::CurrentSessionPlaytime();
}

void LevelEvent::ProgressionComplete() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Complete, index);
    if (hasId) GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Complete, id);
    ProgressionTime();
}

void LevelEvent::ProgressionFailed() {
    GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Fail, index);
    if (hasId) GameAnalytics::Current().AddProgressionEvent(ProgressionStatus::Fail, id);
    ProgressionTime();
}

// Started at 40 and ended at 65 on the session clock, the level sends 25. With no start, the
// subtracted value is the initial 0.
void LevelEvent::ProgressionTime() {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"Time:", index}),
                                            AnalyticsTime::CurrentSessionPlaytime() - sessionPlaytimeStart);
}

void LevelEvent::Reset() { GameAnalytics::Current().AddDesignEvent(JoinedName({"Reset:", index})); }

void LevelEvent::Skip() { GameAnalytics::Current().AddDesignEvent(JoinedName({"Skip:", index})); }

// `eventName` must not be a view returned by `JoinedName`: the shared buffer is cleared before the
// parts are read.
void LevelEvent::CustomEvent(std::string_view eventName) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({index, ":", eventName}));
}

void LevelEvent::CustomEvent(std::string_view eventName, float eventValue) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({index, ":", eventName}), eventValue);
}

void LevelEvent::Money(std::int32_t value, std::int32_t valueInWallet) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"ClaimableMoney:", indexAndWorld}), value);
    GameAnalytics::Current().AddDesignEvent(JoinedName({"TotalMoney:", indexAndWorld}), valueInWallet);
}

void LevelEvent::Score(std::int32_t value) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"Score:", indexAndWorld}), value);
}

void LevelEvent::Progression(std::int32_t value) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"Progression:", indexAndWorld}), value);
}

void LevelEvent::PlayerPerformance(std::string_view name, std::int32_t value) {
    // The temporary string lives until the whole call ends, so the view into it stays valid.
    PlayerPerformance(name, std::string_view(std::to_string(value)));
}

void LevelEvent::PlayerPerformance(std::string_view name, float value) {
    PlayerPerformance(name, std::string_view(FloatText(value)));
}

void LevelEvent::PlayerPerformance(std::string_view name, std::string_view value) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"PlayerPerformance:", indexAndWorld, ":", name, ":", value}));
}

void LevelEvent::IncrementalUpgrade(std::string_view name, std::int32_t level) {
    GameAnalytics::Current().AddDesignEvent(std::string(name) + "Lvl:" + indexAndWorld + ":" + std::to_string(level));
}

void LevelEvent::IncrementalOfflineReward(std::int32_t value) {
    GameAnalytics::Current().AddDesignEvent(JoinedName({"OfflineReward:", indexAndWorld}), value);
}

// World 3 turns the name from "Level_0007" into "3:World_0003"; events already sent keep the old
// one.
void LevelEvent::SetWorld(std::int32_t worldNumber) {
    world = NumberedName("World_", worldNumber);
    indexAndWorld = std::to_string(worldNumber) + ":" + world;
    hasWorld = true;
}

StepEvent* LevelEvent::GetStep(std::int32_t partNumber) {
    // `try_emplace` builds the record inside the map only when the part is new, as a `StepEvent`
    // cannot be copied. Map nodes do not move, so pointers given out earlier survive later
    // insertions.
    bStepEvent = &stepEvents.try_emplace(partNumber, *this, partNumber).first->second;
    return bStepEvent;
}

}  // namespace TarvoTools::QuillManager
