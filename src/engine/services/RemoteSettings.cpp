#include "engine/services/RemoteSettings.h"

#include "engine/services/LocalRemoteSettings.h"

namespace engine::services {
namespace {

RemoteSettings*& installed() {
    static RemoteSettings* service = nullptr;
    return service;
}

}  // namespace

RemoteSettings& RemoteSettings::Current() {
    RemoteSettings* service = installed();
    return service ? *service : LocalRemoteSettings::Shared();
}

void RemoteSettings::Install(RemoteSettings* service) { installed() = service; }

}  // namespace engine::services
