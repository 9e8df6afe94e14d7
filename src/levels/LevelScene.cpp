/*
 * Merges a freshly loaded level scene into the game's scene and reports the level root to its
 * level data. The order matters: objects move out first, editing aids are destroyed next, the
 * emptied scene is unloaded, and the report comes last because the pending load waits for it.
 */
#include "levels/LevelScene.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "levels/Game.h"
#include "levels/LevelDataScene.h"

namespace Levels::LevelScenes {

namespace {

/// Tag of the editing aids a level scene may hold; they must not exist at run time.
constexpr const char* levelSceneEditorTag = "LevelSceneEditor";

/// The scene levels live in: the game controller's, or the persistent scene when there is none.
engine::Scene* GameScene() {
    if (const Games::Game* game = Games::Game::Instance()) return game->Scene();
    return engine::SceneManager::persistentScene();
}

}  // namespace

void AdoptLevelScene(Levels::Level<>& root, std::function<void()> onLoaded) {
    engine::SceneObject& rootObject = root.sceneObject();
    engine::Scene* levelScene = rootObject.scene();
    engine::Scene* gameScene = GameScene();
    // A level already in the game's scene skips both the move and the unload.
    const bool separateScene = levelScene != gameScene;
    if (separateScene) {
        engine::SceneManager::MoveObjectToScene(&rootObject, gameScene);
        // Taken after the root has moved, so the root is not parented to itself, and copied
        // because the moves change the scene's own list. Roots A, B and C, with A as level root,
        // end as A holding B and C.
        const std::vector<engine::SceneObject*> remaining = levelScene->roots();
        for (engine::SceneObject* object : remaining) {
            engine::SceneManager::MoveObjectToScene(object, gameScene);
            object->transform().SetParent(&rootObject.transform(), true);
        }
    }

    const std::vector<engine::SceneObject*> editorAids = engine::SceneObject::FindGameObjectsWithTag(levelSceneEditorTag);
    for (auto aid = editorAids.rbegin(); aid != editorAids.rend(); ++aid) engine::Object::Destroy(*aid);

    if (separateScene && !levelScene->isPersistent()) engine::SceneManager::UnloadSceneAsync(levelScene);

    auto* sceneData = dynamic_cast<LevelDataScene*>(root.LevelData());
    // The cast also gives nullptr when the root has no level data; onLoaded is then dropped
    // without being run.
    if (!sceneData) {
        engine::Log::Error(engine::Log::Format("Level \"{0}\": its level data is not a LevelDataScene; the level cannot finish loading",
                                               rootObject.name()));
        return;
    }
    sceneData->LevelSceneLoaded(&root, std::move(onLoaded));
}

}  // namespace Levels::LevelScenes
