/*
 * Hands `ServiceSlot` the process-wide local back-end as the fallback on each `Current` call, so
 * callers get a reference without installing anything first.
 */
#include "engine/services/Attribution.h"

#include "engine/services/LocalAttribution.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {

Attribution& Attribution::Current() { return ServiceSlot<Attribution>::Current(LocalAttribution::Shared()); }

void Attribution::Install(Attribution* service) { ServiceSlot<Attribution>::Install(service); }

}  // namespace engine::services
