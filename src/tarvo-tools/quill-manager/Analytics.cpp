/*
 * Forwards design events to the game analytics service and keeps level records in a static map
 * until Clear.
 */
#include "tarvo-tools/quill-manager/Analytics.h"

#include "engine/core/Resets.h"
#include "engine/services/GameAnalytics.h"

namespace TarvoTools::QuillManager {

LevelEvent* Analytics::GetLevel(std::int32_t index, const std::string& id) {
    // An existing index keeps its record and ignores the new id. Map nodes do not move, so the
    // pointer stays valid until Clear.
    bLevelEvent = &levelEvents.try_emplace(index, index, id).first->second;
    return bLevelEvent;
}

void Analytics::CustomEvent(std::string_view eventName) {
    engine::services::GameAnalytics::Current().AddDesignEvent(eventName);
}

void Analytics::CustomEvent(std::string_view eventName, float eventValue) {
    engine::services::GameAnalytics::Current().AddDesignEvent(eventName, eventValue);
}

void Analytics::Clear() {
    levelEvents.clear();
    // It would otherwise point at a destroyed record.
    bLevelEvent = nullptr;
}

namespace {

const engine::Resets::Registrar reset{"tarvo.analytics", [] { Analytics::Clear(); }, {.after = {"engine.scenes"}}};

}  // namespace

}  // namespace TarvoTools::QuillManager
