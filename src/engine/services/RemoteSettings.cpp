/*
 * Connects the remote settings facade to its slot: the installed service answers, or the shared
 * local back-end when there is none.
 */
#include "engine/services/RemoteSettings.h"

#include "engine/services/LocalRemoteSettings.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {

RemoteSettings& RemoteSettings::Current() { return ServiceSlot<RemoteSettings>::Current(LocalRemoteSettings::Shared()); }

void RemoteSettings::Install(RemoteSettings* service) { ServiceSlot<RemoteSettings>::Install(service); }

}  // namespace engine::services
