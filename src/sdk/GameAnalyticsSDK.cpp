/*
 * Passes each frame's Update on to the remote settings as a tick, which a started fetch needs in
 * order to arrive.
 */
#include "sdk/GameAnalyticsSDK.h"

#include "engine/content/TypeRegistry.h"
#include "engine/services/RemoteSettings.h"

namespace QuillSDK {

void GameAnalyticsSDK::Update() { engine::services::RemoteSettings::Current().Tick(); }

}  // namespace QuillSDK

ENGINE_REGISTER_TYPE(QuillSDK::GameAnalyticsSDK) { type.Base<engine::Behaviour>(); }
