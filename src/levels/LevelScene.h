#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "levels/Level.h"

namespace Levels::LevelScenes {

/// Adopts the scene `root` was loaded with into the game's scene: the root's object moves there,
/// every other root object of the level scene moves under the root (keeping its world placement),
/// objects tagged "LevelSceneEditor" are destroyed, the emptied scene is unloaded, and the root's
/// level data (a `LevelDataScene`) is told, with `onLoaded` to run once the level has settled.
void AdoptLevelScene(Levels::Level<>& root, std::function<void()> onLoaded);

/// The root of a level that is a scene of its own. On its first frame it runs `OnLoad`, then adopts
/// its scene; the level data's load runs `OnLoaded` 0.1 s later.
template <class T>
class LevelScene : public Levels::Level<T> {
public:
    /// The level's own first step, before adoption.
    virtual void OnLoad() = 0;
    /// Builds the level once its scene has been adopted.
    virtual void OnLoaded() = 0;

    void Start() override {
        OnLoad();
        AdoptLevelScene(*this, [root = engine::Ref<T>(static_cast<T*>(this))] {
            if (T* level = root.Get()) level->OnLoaded();
        });
    }

protected:
    LevelScene() = default;
};

}  // namespace Levels::LevelScenes
