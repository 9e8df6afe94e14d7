#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "brisk/patterns/Singleton.h"
#include "brisk/tasks/TaskQueue.h"
#include "engine/core/Scene.h"
#include "engine/signals/ASignal.h"
#include "levels/LevelData.h"
#include "levels/LevelProgression.h"
#include "saves/PlayerProgress.h"
#include "saves/PlayerSetting.h"

namespace Games {

/// The game controller, on an object of the game's scene: it opens the player's save files when it
/// is created, loads the first level behind the opaque loading background on its first frame, and
/// loads and unloads levels for the rest of the game. Reached through `Game::Instance()`.
class Game : public BriskKit::DesignPatterns::Singleton<Game> {
public:
    using Callback = std::function<void()>;

    /// Dispatched once a level has loaded and run its `OnLoaded`.
    struct OnLevelLoadEnd : engine::ASignal {};
    /// Dispatched when an unload starts, before the level is destroyed.
    struct OnLevelUnloadStart : engine::ASignal {};

    /// Designer value: maps level numbers to level data; replaceable with `SetLevelProgression`.
    Levels::LevelProgression* levelProgression = nullptr;

    Levels::LevelProgression* LevelProgression() const { return levelProgression; }
    /// The working copy of the level data of the level loaded or being loaded; nullptr when none.
    Levels::LevelData* LevelData() const { return levelData.get(); }
    /// The player's progress and settings, loaded when the controller is created.
    Saves::PlayerProgress& PlayerProgress() const { return *playerProgress; }
    Saves::PlayerSetting& PlayerSetting() const { return *playerSetting; }
    /// The player's level (the zero-based index of the level to play next) of the running game;
    /// 0 when no game controller runs (a level or menu on its own).
    static std::int32_t CurrentPlayerLevel();
    /// The scene holding the controller's own object, where levels are adopted.
    engine::Scene* Scene() const { return sceneObject().scene(); }

    /// Loads the level described by `levelData` (a copy of it, so the designer's asset never
    /// changes), first unloading the loaded level when `autoUnload` is set; `callback` (may be
    /// empty) runs once the level has loaded. Answers the task queue doing it, already started
    /// (callers may drop it); nullptr, with an error, for an empty level data.
    std::shared_ptr<BriskKit::TaskQueue> LoadLevel(Levels::LevelData* levelData, bool autoUnload, Callback callback);
    /// The same for the level of level index `index`, or of the player's current level when there
    /// is none, as the level progression gives it.
    std::shared_ptr<BriskKit::TaskQueue> LoadLevel(std::optional<std::int32_t> index, bool autoUnload, Callback callback);
    /// A plain level index (so `LoadLevel(0, …)` means level 0, never an empty level data).
    template <std::integral Index>
    std::shared_ptr<BriskKit::TaskQueue> LoadLevel(Index index, bool autoUnload, Callback callback) {
        return LoadLevel(std::optional<std::int32_t>(static_cast<std::int32_t>(index)), autoUnload, std::move(callback));
    }
    /// Dispatches `OnLevelUnloadStart`, then unloads the loaded level; `callback` (may be empty) runs
    /// when it is unloaded, at once when no level is loaded.
    void UnloadLevel(Callback callback);
    void SetLevelProgression(Levels::LevelProgression* value) { levelProgression = value; }
    /// Raises the player's level by one and saves it at once (a won or skipped level). A save that
    /// cannot be written is logged; the game goes on with the raised level.
    void AdvanceLevel();
    /// Skips the lost level on screen (content wires a rewarded offer to it): see
    /// `LevelSceneDefault::SkipLevel`. With `earned` false (a video closed before its reward)
    /// nothing happens, so a rewarded button's result can be passed on as it is.
    void SkipLevel(bool earned = true);

    /// Registers the singleton and loads "DefaultPlayerProgress" and "DefaultPlayerSetting".
    void Awake() override;
    /// Switches touch input on, shows the opaque background and loads the first level behind it.
    void Start() override;

private:
    std::unique_ptr<Levels::LevelData> levelData;
    std::unique_ptr<Saves::PlayerProgress> playerProgress;
    std::unique_ptr<Saves::PlayerSetting> playerSetting;
};

}  // namespace Games
