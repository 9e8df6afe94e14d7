#include "engine/services/Attribution.h"

#include "engine/services/LocalAttribution.h"

namespace engine::services {
namespace {

Attribution*& installed() {
    static Attribution* service = nullptr;
    return service;
}

}  // namespace

Attribution& Attribution::Current() {
    Attribution* service = installed();
    return service ? *service : LocalAttribution::Shared();
}

void Attribution::Install(Attribution* service) { installed() = service; }

}  // namespace engine::services
