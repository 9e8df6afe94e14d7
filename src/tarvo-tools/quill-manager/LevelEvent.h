#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tarvo-tools/quill-manager/StepEvent.h"

namespace TarvoTools::QuillManager {

/// The analytics record of one level number for the whole run: progression events under the
/// level's name ("Level_0007", and its analytics id "LvlId_abc" when it has one), the time played
/// since the last start, and the design events of the level. Replaying a level reuses its record.
/// Made by `Analytics::GetLevel`.
class LevelEvent {
public:
    /// `analyticsId` empty: the level has no id of its own.
    LevelEvent(std::int32_t levelNumber, std::string_view analyticsId);
    LevelEvent(const LevelEvent&) = delete;
    LevelEvent& operator=(const LevelEvent&) = delete;

    /// "Level_" and the level number, four digits at least.
    std::string index;
    /// "LvlId_" and the analytics id; empty without one.
    std::string id;
    bool hasId = false;
    /// "World_" and the world number, four digits; empty until `SetWorld`.
    std::string world;
    /// The name of the score-like events: `index` until `SetWorld`.
    std::string indexAndWorld;
    bool hasWorld = false;
    /// The level's parts by number, made on demand.
    std::map<std::int32_t, StepEvent> stepEvents;
    /// The part last looked up.
    StepEvent* bStepEvent = nullptr;
    /// The session clock when the level last started.
    float sessionPlaytimeStart = 0.0f;

    /// Progression start with `index` (and `id`); the level's play time counts from now.
    void ProgressionStart();
    /// Progression complete with `index` (and `id`), then "Time:" + `index` with the seconds played.
    void ProgressionComplete();
    /// Progression fail with `index` (and `id`), then the same time event.
    void ProgressionFailed();
    void Reset();
    void Skip();
    /// Design event `index` + ":" + `eventName`.
    void CustomEvent(std::string_view eventName);
    void CustomEvent(std::string_view eventName, float eventValue);
    /// "ClaimableMoney:" and "TotalMoney:" + `indexAndWorld`, valued.
    void Money(std::int32_t value, std::int32_t valueInWallet);
    void Score(std::int32_t value);
    void Progression(std::int32_t value);
    /// "PlayerPerformance:" + `indexAndWorld` + ":" + `name` + ":" + the value as text, unvalued.
    void PlayerPerformance(std::string_view name, std::int32_t value);
    void PlayerPerformance(std::string_view name, float value);
    void PlayerPerformance(std::string_view name, std::string_view value);
    /// `name` + "Lvl:" + `indexAndWorld` + ":" + `level`.
    void IncrementalUpgrade(std::string_view name, std::int32_t level);
    void IncrementalOfflineReward(std::int32_t value);
    /// `world` = "World_" + the number; `indexAndWorld` becomes the number, ":" and `world`.
    void SetWorld(std::int32_t worldNumber);
    /// The record of part `partNumber`, made on first request.
    StepEvent* GetStep(std::int32_t partNumber);

private:
    void ProgressionTime();
};

}  // namespace TarvoTools::QuillManager
