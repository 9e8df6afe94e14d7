#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace TarvoTools::QuillManager {

class LevelEvent;

/// The analytics record of one part of a level: progression events named by the level and the
/// part ("Level_0001", "Part_0002"), the part's play time, and design events under both names.
/// Made by `LevelEvent::GetStep`, and lives as long as its level record.
class StepEvent {
public:
    StepEvent(LevelEvent& levelEvent, std::int32_t partNumber);
    StepEvent(const StepEvent&) = delete;
    StepEvent& operator=(const StepEvent&) = delete;

    LevelEvent* levelEvent;
    /// "Part_" and the part number, four digits at least.
    std::string index;
    /// The session clock when the part last started.
    float sessionPlaytimeStart = 0.0f;

    void ProgressionStart();
    /// Progression complete, then "Time:L:P" with the session seconds since the part started.
    void ProgressionComplete();
    /// Progression fail, then the same time event.
    void ProgressionFailed();
    void Reset();
    void Skip();
    /// Design event "L:P:" + `eventName`.
    void CustomEvent(std::string_view eventName);
    void CustomEvent(std::string_view eventName, float eventValue);

private:
    void ProgressionTime();
};

}  // namespace TarvoTools::QuillManager
