/*
 * Passes analytics calls straight to the internal manager and keeps one record per level name for
 * callers that want an object to work with.
 */
#include "sdk/AnalyticsManager.h"

#include "engine/content/TypeRegistry.h"
#include "sdk/TarvoInternal.h"

namespace QuillSDK {

void AnalyticsManager::Initialize() {
    // Consent is read at this moment, so it should be settled before this call.
    TarvoInternal::Analytics().Initialize(TarvoInternal::CrossPromo().GetConsent());
}

void AnalyticsManager::LevelStarted(std::string_view level) { TarvoInternal::Analytics().LevelStarted(level); }
void AnalyticsManager::LevelPassed(std::string_view level) { TarvoInternal::Analytics().LevelPassed(level); }
void AnalyticsManager::LevelFailed(std::string_view level) { TarvoInternal::Analytics().LevelFailed(level); }
void AnalyticsManager::CustomEvent(std::string_view eventName) { TarvoInternal::Analytics().CustomEvent(eventName); }

void AnalyticsManager::CustomEvent(std::string_view eventName, float eventValue) {
    TarvoInternal::Analytics().CustomEvent(eventName, eventValue);
}

// Goes through the name, so number 1 and "Level_0001" give the same record.
LevelRecord& AnalyticsManager::GetLevel(std::int32_t number) { return GetLevel(LevelRecord::NameOf(number)); }

LevelRecord& AnalyticsManager::GetLevel(const std::string& name) {
    // Builds a record only if the name is new. Map entries do not move, so returned references
    // stay valid as more levels are added.
    return levels_.try_emplace(name, *this, name).first->second;
}

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::AnalyticsManager) { type.Base<engine::Behaviour>(); }
