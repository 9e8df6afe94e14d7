/*
 * Covers the screen, loads the next level behind the cover and uncovers it again. A step that
 * takes a TaskCondition holds the queue until that condition is met, so loading starts only after
 * the icon animation, and the cover goes only after loading.
 */
#include <memory>
#include <optional>

#include "brisk/tasks/TaskQueue.h"
#include "engine/core/Log.h"
#include "levels/Game.h"
#include "levels/GameMenus.h"
#include "levels/LevelSceneDefault.h"
#include "levels/LoadingScreen.h"

namespace Levels {

// The queue outlives this level: its second step destroys it, so no step touches the level.
void LevelSceneDefault::Unload::OnStart() {
    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    queue->AddTaskCondition([](BriskKit::Tasks::TaskCondition& task) {
        ShowLoadingBackground();
        AnimateShowLoadingIcon(task);
    });
    queue->AddTaskCondition([](BriskKit::Tasks::TaskCondition& task) {
        if (Games::Game* game = Games::Game::Instance())
            game->LoadLevel(std::nullopt, true, ShowLoadingPanelWhenSlow(task.Condition()));
        else
            engine::Log::Error("LevelSceneDefault.Unload: there is no Game to load the next level");
        // The win menu goes only now, with the background already up, so its leaving is covered.
        if (TarvoTools::Menus::Menu* win = GameMenus().Win(); win && win->IsDisplayed()) win->Hide();
    });
    queue->AddTaskCondition(&AnimateHideLoadingIcon);
    queue->AddTask(&HideLoadingBackground);
    queue->Start();
}

}  // namespace Levels
