/*
 * Keeps the scenes in one function-local state and carries them from creation through filling to
 * removal. Load and unload requests are queued with the frame they were made on, and
 * CompletePending works them off on a later frame; LoadScene takes the same filling path at once.
 * A load adds a scene marked not loaded, lets the installed loader fill it, marks it loaded and,
 * in single mode, removes the others. The loader must be set first, or the load fails with an
 * error.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Filled by position in the two push_back calls below, so the field order must match them. `name`
// and `additive` are read back only for loads; an unload goes by `scene`.
struct PendingOperation {
    bool load;
    std::string name;
    bool additive;
    Ref<Scene> scene;  ///< the scene to unload
    std::shared_ptr<AsyncOperation> operation;
    int requestedOnFrame;
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;  ///< loaded or loading, in load order
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    SceneManager::Loader loader;
    std::vector<PendingOperation> pending;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

/// Creation and destruction of scenes are private to the manager and the scene.
struct SceneAccess {
    static Scene* New(std::string name, bool persistent) { return new Scene(std::move(name), persistent); }
    static void SetLoaded(Scene& scene, bool loaded);
    static void DestroyObjects(Scene& scene);
};

namespace {

// The reference stays good while the vector grows, because each scene sits behind its own
// unique_ptr.
Scene& AddScene(std::string name) {
    State& s = state();
    s.scenes.emplace_back(SceneAccess::New(std::move(name), false));
    return *s.scenes.back();
}

// The flag drops first, so code run by the objects' destruction no longer finds the scene through
// loadedScenes. The scene itself is freed only after its objects. If it was the active one, the
// first remaining scene takes over; with none left, active stays null until activeScene is called.
void RemoveScene(Scene* scene) {
    State& s = state();
    SceneAccess::SetLoaded(*scene, false);
    SceneAccess::DestroyObjects(*scene);
    if (s.active == scene) s.active = nullptr;
    std::erase_if(s.scenes, [scene](const auto& owned) { return owned.get() == scene; });
    if (!s.active && !s.scenes.empty()) s.active = s.scenes.front().get();
}

/// Logs a failed load and removes its scene; returns `error`.
std::string FailLoad(Scene& scene, std::string_view name, std::string error) {
    Log::Error(Log::Format("Loading scene \"{0}\" failed: {1}", name, error));
    RemoveScene(&scene);
    return error;
}

/// Fills `scene` with the loader; on failure the scene is removed again.
std::string FillScene(Scene& scene, std::string_view name, bool additive) {
    State& s = state();
    if (!SceneManager::IsPlainName(name))
        return FailLoad(scene, name, "scene name \"" + std::string(name) + "\" is not a plain name");
    if (!s.loader) return FailLoad(scene, name, "no scene loader is installed");
    {
        // Holds back Awake while the loader builds. The scene is marked loaded inside the same
        // block, so components that wake when it ends find it loaded.
        Lifecycle::DeferAwake deferAwake(Lifecycle::DeferAwake::Asleep::Prepared);
        std::string error = s.loader(scene, name);
        // Still inside the deferral: a half-built scene goes before any of its components wakes.
        if (!error.empty()) return FailLoad(scene, name, std::move(error));
        SceneAccess::SetLoaded(scene, true);
    }
    if (!additive) {
        // Reached only after a successful fill, so a failed single load leaves the other scenes in
        // place. The pointers are copied out because RemoveScene erases from `s.scenes`, which
        // would break a loop over it.
        std::vector<Scene*> others;
        for (const auto& owned : s.scenes)
            if (owned.get() != &scene) others.push_back(owned.get());
        for (Scene* other : others) RemoveScene(other);
        s.active = &scene;
    }
    return {};
}

}  // namespace

void SceneAccess::SetLoaded(Scene& scene, bool loaded) { scene.loaded_ = loaded; }
void SceneAccess::DestroyObjects(Scene& scene) { scene.DestroyAllObjects(); }

void SceneManager::SetLoader(Loader loader) { state().loader = std::move(loader); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, bool additive) {
    auto operation = std::make_shared<AsyncOperation>();
    state().pending.push_back({true, std::string(name), additive, {}, operation, Time::frameCount()});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!scene || scene->isPersistent()) {
        const std::string error = scene ? "the persistent scene can't be unloaded" : "no scene to unload";
        Log::Error("UnloadSceneAsync: " + error);
        operation->Complete(error);
        return operation;
    }
    state().pending.push_back({false, scene->name(), false, Ref<Scene>(scene), operation, Time::frameCount()});
    return operation;
}

Scene* SceneManager::LoadScene(std::string_view name, bool additive) {
    Scene& scene = AddScene(std::string(name));
    const Ref<Scene> ref(&scene);
    return FillScene(scene, name, additive).empty() ? ref.Get() : nullptr;
}

Scene* SceneManager::CreateScene(std::string name) {
    Scene& scene = AddScene(std::move(name));
    SceneAccess::SetLoaded(scene, true);
    return &scene;
}

void SceneManager::MoveObjectToScene(SceneObject* object, Scene* scene) {
    if (!object || !scene || object->scene() == scene) return;
    if (object->transform().parent()) {
        Log::Error(Log::Format("MoveObjectToScene: \"{0}\" is not a root object", object->name()));
        return;
    }
    std::erase(object->scene()->roots_, object);
    scene->roots_.push_back(object);
    object->SetSceneRecursive(scene);
}

Scene* SceneManager::activeScene() {
    State& s = state();
    if (!s.active) s.active = s.scenes.empty() ? CreateScene("Untitled") : s.scenes.front().get();
    return s.active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->isLoaded()) state().active = scene;
}

Scene* SceneManager::persistentScene() {
    State& s = state();
    if (!s.persistent) {
        s.persistent.reset(SceneAccess::New("DontDestroyOnLoad", true));
        SceneAccess::SetLoaded(*s.persistent, true);
    }
    return s.persistent.get();
}

// Also finds scenes that are still loading; with duplicate names the earliest wins. The persistent
// scene is not in the list, so its name is checked last, and asking for it creates it.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : state().scenes)
        if (scene->name() == name) return scene.get();
    if (name == "DontDestroyOnLoad") return persistentScene();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> result;
    for (const auto& scene : state().scenes)
        if (scene->isLoaded()) result.push_back(scene.get());
    return result;
}

std::size_t SceneManager::sceneCount() {
    std::size_t count = 0;
    for (const auto& scene : state().scenes) count += scene->isLoaded() ? 1 : 0;
    return count;
}

Scene* SceneManager::GetSceneAt(std::size_t index) {
    // The index counts down on loaded scenes only: with loaded, loading, loaded and index 1, the
    // first lowers it to 0, the second is passed over and the third is returned.
    for (const auto& scene : state().scenes)
        if (scene->isLoaded() && index-- == 0) return scene.get();
    return nullptr;
}

void SceneManager::CompletePending() {
    State& s = state();
    if (s.pending.empty()) return;
    const int frame = Time::frameCount();
    // Take the operations whose frame has come out first: completing one may start others.
    std::vector<PendingOperation> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        // A request made on frame 10 stays queued while the count is 10 and is taken on 11.
        if (it->requestedOnFrame < frame) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    // Runs in request order. If two unloads name the same scene, the first removes it and the
    // second finds its Ref empty and completes with an error.
    for (PendingOperation& op : due) {
        if (op.load) {
            Scene& scene = AddScene(op.name);
            op.operation->Complete(FillScene(scene, op.name, op.additive));
        } else if (Scene* scene = op.scene.Get()) {
            RemoveScene(scene);
            op.operation->Complete({});
        } else {
            op.operation->Complete("the scene was already unloaded");
        }
    }
}

// Queued operations are dropped without a call to Complete. Regular scenes go newest first; the
// persistent one loses its objects but stays for reuse, and the loader stays installed.
void SceneManager::Reset() {
    State& s = state();
    s.pending.clear();
    while (!s.scenes.empty()) RemoveScene(s.scenes.back().get());
    if (s.persistent) SceneAccess::DestroyObjects(*s.persistent);
    s.active = nullptr;
    Lifecycle::RunPendingDestroys();
}

// Single dots inside a name are fine, pairs are not: "level.1" passes, "a..b" doesn't.
bool SceneManager::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

namespace {

const Resets::Registrar reset{"engine.scenes", [] { SceneManager::Reset(); }};

}  // namespace

}  // namespace engine
