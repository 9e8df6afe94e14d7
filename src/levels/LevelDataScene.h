#pragma once
#include <memory>
#include <string>

#include "brisk/tasks/TaskQueue.h"
#include "levels/LevelData.h"

namespace Levels::LevelScenes {

/// Level data of a level that is a scene of its own: loading adds that scene next to the game's
/// scene and waits until the scene's level root has adopted it; unloading destroys the root and,
/// with it, the whole level.
class LevelDataScene : public LevelData {
public:
    /// Designer value: name of the level's scene.
    std::string sceneName;
    /// Set by the level root once it has adopted its scene (its `OnLoaded`); run by `Load` 0.1 s later.
    Callback OnLevelSceneLoaded;

    LevelDataScene() = default;
    /// Stops a load still in progress, so it never reaches this data after it is gone.
    ~LevelDataScene() override;

    const std::string& SceneName() const { return sceneName; }

    /// A task queue: load the scene additively, wait for its root to adopt it, wait 0.1 s of game
    /// time, run `OnLevelSceneLoaded`, then `callback`.
    void Load(Callback callback) override;
    /// A task queue: destroy the root's scene object (the engine does it at the end of the frame)
    /// and forget it, then run `callback` within the same call.
    void Unload(Callback callback) override;
    /// Called by the level root after adoption: keeps `root` as the level, names its object
    /// "<name> - <sceneName>" and keeps `callback` as `OnLevelSceneLoaded`.
    void LevelSceneLoaded(Levels::Level<>* root, Callback callback);

private:
    std::shared_ptr<BriskKit::TaskQueue> loadQueue;
};

}  // namespace Levels::LevelScenes
