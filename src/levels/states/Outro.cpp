#include <array>
#include <memory>
#include <string>

#include "brisk/tasks/TaskQueue.h"
#include "convoys/Convoy.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/signals/Signals.h"
#include "game/PlayerController.h"
#include "gameplay-utils/ZombiMovement.h"
#include "levels/Game.h"
#include "levels/GameMenus.h"
#include "levels/LevelSceneDefault.h"
#include "levels/LevelStatistics.h"
#include "tarvo-tools/quill-manager/LevelEvent.h"

namespace Levels {

namespace {

/// Game time between the last vehicle parking and the unload.
constexpr float unloadDelay = 2.0f;

/// The win's analytics event names, kept between levels. Their room (the longest name is 39
/// characters) is made at start-up, so no win, the session's first included, allocates for them.
std::array<std::string, 8> eventNames = [] {
    std::array<std::string, 8> names;
    for (std::string& name : names) name.reserve(48);
    return names;
}();

/// Whether the obstacle walks by itself (a zombie): its moving tells nothing of the player.
bool WalksByItself(const Convoys::Interactables::Modules::Obstacle& obstacle) {
    return obstacle.sceneObject().GetComponent<Utils::ZombiMovement>() != nullptr;
}

/// The level's statistics: the convoy's life, the pusher's distance and the obstacles still active
/// (exploded ones are inactive by now), by kind and by whether they were moved. Zombies are left
/// out: they walk by themselves, so every one that saw the convoy would count as moved.
LevelStatistics CollectStatistics(const LevelSceneDefault& level) {
    LevelStatistics statistics;
    if (const Convoys::Convoy* convoy = level.Convoy()) {
        statistics.life = convoy->Life();
        statistics.lifeStart = convoy->LifeStart();
    }
    if (const Games::PlayerController* pusher = level.PlayerController()) statistics.distanceTraveled = pusher->DistanceTraveled();
    // The level root holds every object of its level: of the enabled obstacles, those under it.
    const engine::Transform& root = level.transform();
    for (const auto* obstacle : Convoys::Interactables::Modules::Obstacle::Enabled()) {
        if (!obstacle->transform().IsChildOf(root) || WalksByItself(*obstacle)) continue;
        const bool moved = obstacle->HasMoved();
        if (obstacle->UsefullObject()) {
            ++statistics.usefulCount;
            statistics.usefulMoved += moved ? 1 : 0;
        } else {
            ++statistics.uselessCount;
            statistics.uselessMoved += moved ? 1 : 0;
        }
    }
    return statistics;
}

}  // namespace

void LevelSceneDefault::Outro::OnStart() {
    LevelSceneDefault* levelRoot = Level();
    if (!levelRoot) return;
    const LevelStatistics statistics = CollectStatistics(*levelRoot);
    if (TarvoTools::QuillManager::LevelEvent* levelEvent = levelRoot->LevelEvent()) {
        levelEvent->ProgressionComplete();
        PlayerProgressEventNames(statistics, eventNames);
        for (const std::string& eventName : eventNames) levelEvent->CustomEvent(eventName);
    }
    if (Games::Game* game = Games::Game::Instance()) game->AdvanceLevel();
    ShowMenu(GameMenus().Win());

    const engine::Ref<LevelSceneDefault> running(levelRoot);
    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    queue->AddWaitCondition([running] {
        const LevelSceneDefault* current = running.Get();
        const Convoys::Convoy* convoy = current ? current->Convoy() : nullptr;
        return !convoy || current->vehiculeArrived >= convoy->Life();
    });
    queue->AddWait(unloadDelay);
    queue->AddTask([running] {
        if (LevelSceneDefault* current = running.Get()) current->SwitchToState<Unload>();
    });
    queue->Start();
    engine::Signals::Get<Convoys::RunningLevel::OnOutroStart>().Dispatch();
}

}  // namespace Levels
