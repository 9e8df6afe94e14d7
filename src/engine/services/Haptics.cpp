/*
 * Resolves the haptics package through `ServiceSlot` at each call, with the shared local back-end
 * as the fallback.
 */
#include "engine/services/Haptics.h"

#include "engine/services/LocalHaptics.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {

Haptics& Haptics::Current() { return ServiceSlot<Haptics>::Current(LocalHaptics::Shared()); }

void Haptics::Install(Haptics* package) { ServiceSlot<Haptics>::Install(package); }

}  // namespace engine::services
