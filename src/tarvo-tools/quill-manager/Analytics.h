#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tarvo-tools/quill-manager/LevelEvent.h"

namespace TarvoTools::QuillManager {

/// The game's entry to the game-analytics service: one `LevelEvent` per level number for the whole
/// run, and free design events. Events are fire and forget.
class Analytics {
public:
    Analytics() = delete;

    /// The record of level `index` (counted from 1), made on first request with `id` as its
    /// analytics id; a later request with another id answers the existing record unchanged.
    static LevelEvent* GetLevel(std::int32_t index, const std::string& id = "");
    /// Design event `eventName`.
    static void CustomEvent(std::string_view eventName);
    static void CustomEvent(std::string_view eventName, float eventValue);

    /// The records made so far, by level number.
    static const std::map<std::int32_t, LevelEvent>& LevelEvents() { return levelEvents; }
    /// The record last looked up, or nullptr.
    static LevelEvent* BLevelEvent() { return bLevelEvent; }
    /// Forgets every record, as at the start of a run (tests).
    static void Clear();

private:
    inline static std::map<std::int32_t, LevelEvent> levelEvents;
    inline static LevelEvent* bLevelEvent = nullptr;
};

}  // namespace TarvoTools::QuillManager
