#include "engine/services/GameAnalytics.h"

#include "engine/services/LocalGameAnalytics.h"

namespace engine::services {
namespace {

GameAnalytics*& installed() {
    static GameAnalytics* service = nullptr;
    return service;
}

}  // namespace

GameAnalytics& GameAnalytics::Current() {
    GameAnalytics* service = installed();
    return service ? *service : LocalGameAnalytics::Shared();
}

void GameAnalytics::Install(GameAnalytics* service) { installed() = service; }

}  // namespace engine::services
