/*
 * Connects the static access points to `ServiceSlot`, passing the shared local back-end as the
 * fallback each time the current service is asked for.
 */
#include "engine/services/GameAnalytics.h"

#include "engine/services/LocalGameAnalytics.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {

GameAnalytics& GameAnalytics::Current() { return ServiceSlot<GameAnalytics>::Current(LocalGameAnalytics::Shared()); }

void GameAnalytics::Install(GameAnalytics* service) { ServiceSlot<GameAnalytics>::Install(service); }

}  // namespace engine::services
