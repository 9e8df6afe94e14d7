#include <memory>

#include "brisk/tasks/TaskQueue.h"
#include "levels/GameMenus.h"
#include "levels/LevelSceneDefault.h"
#include "menus/Lose.h"
#include "tarvo-tools/quill-manager/LevelEvent.h"

namespace Levels {

namespace {
/// Game time the lose screen shows before the unload starts.
constexpr float loseScreenDuration = 2.0f;
/// Game time the lose screen stays over the unload's appearing background.
constexpr float loseScreenOverlap = 0.25f;
}  // namespace

void LevelSceneDefault::Lose::OnStart() {
    LevelSceneDefault* levelRoot = Level();
    if (!levelRoot) return;
    if (TarvoTools::QuillManager::LevelEvent* levelEvent = levelRoot->LevelEvent()) levelEvent->ProgressionFailed();

    const engine::Ref<LevelSceneDefault> running(levelRoot);
    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    queue->AddTask([] { ShowMenu(GameMenus().Lose()); });
    queue->AddWait(loseScreenDuration);
    // An offer on the screen (a rewarded skip) holds the retry until the player has answered it.
    queue->AddWaitCondition([] {
        const Menus::Lose* lose = GameMenus().Lose<Menus::Lose>();
        return !lose || !lose->HoldsOffer();
    });
    // A taken offer may have moved the level on already (a skip unloads it).
    queue->AddTask([running] {
        LevelSceneDefault* current = running.Get();
        if (current && current->CurrentState() == current->GetState<Lose>()) current->SwitchToState<Unload>();
    });
    queue->AddWait(loseScreenOverlap);
    queue->AddTask([] { HideMenu(GameMenus().Lose()); });
    queue->Start();
}

}  // namespace Levels
