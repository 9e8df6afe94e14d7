/*
 * Runs a level's scene load as a queued sequence that pauses until the level root reports in.
 * `LevelSceneLoaded` ends that pause by filling `level`; the queue then runs the stored hook and
 * the caller's callback. `Unload` empties `level` again, so the next load waits for its own root.
 */
#include "levels/LevelDataScene.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Levels::LevelScenes {

namespace {
/// Game time between the adoption of the level scene and the level's `OnLoaded`.
constexpr float sceneLoadedDelay = 0.1f;
}  // namespace

LevelDataScene::~LevelDataScene() {
    if (loadQueue) loadQueue->Destroy();
}

void LevelDataScene::Load(Callback callback) {
    if (loadQueue) loadQueue->Destroy();
    loadQueue = BriskKit::TaskQueue::Create();
    loadQueue->AddTask([this] { engine::SceneManager::LoadSceneAsync(sceneName, true); });
    // Passes at once while `level` still holds a root, so unload the old level before loading
    // again.
    loadQueue->AddWaitCondition([this] { return static_cast<bool>(level); });
    loadQueue->AddWait(sceneLoadedDelay);
    loadQueue->AddTask([this, callback = std::move(callback)] {
        // The callback may end up releasing this data (a level loaded from the load end): it runs last.
        if (OnLevelSceneLoaded) OnLevelSceneLoaded();
        if (callback) callback();
    });
    loadQueue->Start();
}

void LevelDataScene::Unload(Callback callback) {
    // Kept out of `loadQueue`, so a `Load` started from the callback does not destroy the queue it
    // runs in.
    const std::shared_ptr<BriskKit::TaskQueue> queue = BriskKit::TaskQueue::Create();
    queue->AddTask([this] {
        if (Levels::Level<>* root = level.Get()) engine::Object::Destroy(&root->sceneObject());
        level.Reset();
    });
    queue->AddTask([callback = std::move(callback)] {
        if (callback) callback();
    });
    queue->Start();
}

void LevelDataScene::LevelSceneLoaded(Levels::Level<>* root, Callback callback) {
    level = root;
    // A null `root` leaves `level` empty, and the load goes on waiting.
    if (root) root->sceneObject().SetName(root->sceneObject().name() + " - " + sceneName);
    OnLevelSceneLoaded = std::move(callback);
}

}  // namespace Levels::LevelScenes

ENGINE_REGISTER_TYPE(Levels::LevelScenes::LevelDataScene) {
    type.Base<Levels::LevelData>();
    type.Field("sceneName", &Levels::LevelScenes::LevelDataScene::sceneName);
}
