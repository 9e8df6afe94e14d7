/*
 * Runs the player's saves and the sequence of levels. Loading by index resolves to a level data
 * asset and passes it to the other LoadLevel, which queues an optional unload, the load of a fresh
 * copy, and then the end signal with the caller's callback. Each asynchronous step gets its task's
 * condition as completion callback, which is how the steps stay in order. Awake must come before
 * any load by index, since it creates the progress that such a load reads.
 */
#include "levels/Game.h"

#include <exception>
#include <utility>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/signals/Signals.h"
#include "levels/Level.h"
#include "levels/LevelSceneDefault.h"
#include "levels/LoadingScreen.h"
#include "menus/Background.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace Games {

std::int32_t Game::CurrentPlayerLevel() { return Saves::PlayerProgress::RunningLevel(); }

namespace {
constexpr const char* progressSaveName = "DefaultPlayerProgress";
constexpr const char* settingSaveName = "DefaultPlayerSetting";
}  // namespace

void Game::Awake() {
    Singleton<Game>::Awake();
    playerProgress = Saves::PlayerProgress::Create(progressSaveName);
    playerProgress->Load();
    // Only a plain pointer is handed over; the controller keeps ownership, so the registered
    // progress lives no longer than this object.
    Saves::PlayerProgress::SetRunning(playerProgress.get());
    playerSetting = Saves::PlayerSetting::Create(settingSaveName);
    playerSetting->Load();
    // The tween library is built with room for 2000 tweens and 250 sequences, what the game needs.
}

void Game::Start() {
    if (TarvoTools::TouchInput::TouchInputHandler* touchInput = TarvoTools::TouchInput::TouchInputHandler::INSTANCE())
        touchInput->SetActive(true);
    else
        engine::Log::Error("Game: there is no TouchInputHandler; touch input stays off");
    // The background goes up before the queue starts, so the load happens behind it; the queue
    // takes it down as its last step.
    if (Menus::Background* background = Levels::LoadingBackground()) {
        background->Show();
        background->SetBackgroundShown();
    }

    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    queue->AddTaskCondition([self = engine::Ref<Game>(this)](BriskKit::Tasks::TaskCondition& task) {
        if (Game* game = self.Get()) game->LoadLevel(std::nullopt, true, Levels::ShowLoadingPanelWhenSlow(task.Condition()));
    });
    queue->AddTaskCondition(&Levels::AnimateHideLoadingIcon);
    queue->AddTask(&Levels::HideLoadingBackground);
    queue->Start();
}

std::shared_ptr<BriskKit::TaskQueue> Game::LoadLevel(Levels::LevelData* designerLevelData, bool autoUnload, Callback callback) {
    if (!designerLevelData) {
        engine::Log::Error("Game.LoadLevel: the level data is empty (check the level progression); no level is loaded");
        return nullptr;
    }
    // The tasks may outlive the controller, so they hold a Ref and check it instead of capturing
    // this.
    const engine::Ref<Game> self(this);
    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    // Whether to unload is decided here, while the queue is being built, not when the task runs.
    if (autoUnload && levelData) {
        queue->AddTaskCondition([self](BriskKit::Tasks::TaskCondition& task) {
            if (Game* game = self.Get()) game->UnloadLevel(task.Condition());
        });
    }
    queue->AddTaskCondition([self, source = engine::Ref<Levels::LevelData>(designerLevelData)](BriskKit::Tasks::TaskCondition& task) {
        Game* game = self.Get();
        if (!game) return;
        if (!source) {
            engine::Log::Error("Game.LoadLevel: the level data was released before its load started");
            return;
        }
        // The copy is stored before its load begins, so LevelData() already answers with it while
        // the level is loading.
        game->levelData = engine::Instantiate(source.Get());
        if (!game->levelData) return;  // the copy logged why it failed
        game->levelData->LoadLevel(task.Condition());
    });
    // Listeners of the signal run before the caller's callback.
    queue->AddTask([callback = std::move(callback)] {
        engine::Signals::Get<OnLevelLoadEnd>().Dispatch();
        if (callback) callback();
    });
    queue->Start();
    return queue;
}

std::shared_ptr<BriskKit::TaskQueue> Game::LoadLevel(std::optional<std::int32_t> index, bool autoUnload, Callback callback) {
    if (!levelProgression) {
        engine::Log::Error("Game.LoadLevel: the game has no levelProgression; no level is loaded");
        return nullptr;
    }
    // An index of 0 stays 0; only a missing index falls back to the player's level. The argument
    // of value_or is evaluated either way, so playerProgress must exist even when an index is
    // given.
    const std::int32_t levelIndex = index.value_or(playerProgress->Level());
    return LoadLevel(levelProgression->GetLevel(levelIndex), autoUnload, std::move(callback));
}

void Game::UnloadLevel(Callback callback) {
    // Dispatched even when no level is loaded, so listeners cannot take it as proof that there was
    // one.
    engine::Signals::Get<OnLevelUnloadStart>().Dispatch();
    if (!levelData) {
        if (callback) callback();
        return;
    }
    levelData->UnloadLevel([self = engine::Ref<Game>(this), callback = std::move(callback)] {
        // The copy is dropped before the callback runs, so a callback that asks for LevelData()
        // gets nullptr.
        if (Game* game = self.Get()) game->levelData.reset();
        if (callback) callback();
    });
}

void Game::AdvanceLevel() {
    // The level is raised in memory first: if going from 4 to 5 fails to save, the game still
    // continues with 5.
    playerProgress->IncrementLevel(1);
    try {
        playerProgress->Save();
    } catch (const std::exception& error) {
        engine::Log::Error(
            engine::Log::Format("The player's progress (level {0}) could not be saved: {1}", playerProgress->Level(), error.what()));
    }
}

void Game::SkipLevel(bool earned) {
    if (!earned) return;
    if (Levels::LevelSceneDefault* level = Levels::Level<Levels::LevelSceneDefault>::Instance())
        level->SkipLevel();
    else
        engine::Log::Warning("Game.SkipLevel: no level is loaded; nothing is skipped");
}

}  // namespace Games

ENGINE_REGISTER_TYPE(Games::Game) {
    type.Base<engine::Behaviour>();
    type.Field("levelProgression", &Games::Game::levelProgression);
    type.Instance<&Games::Game::Instance>();
    // A member pointer carries no default argument, so the form without a parameter is registered
    // separately and runs with earned as true.
    type.Method("SkipLevel", [](Games::Game& game) { game.SkipLevel(); });
    type.Method("SkipLevel", [](Games::Game& game, bool earned) { game.SkipLevel(earned); });
}
