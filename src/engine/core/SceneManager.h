#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

/// Loads, unloads and keeps the scenes. Loads and unloads are asynchronous: they complete during
/// a later frame's scene step (the loop calls `CompletePending`), never inside the call that asked.
class SceneManager {
public:
    /// Fills a freshly created scene from content; returns an error text (empty on success). The
    /// content facility installs it; a scene is named by plain name, never by path.
    using Loader = std::function<std::string(Scene& scene, std::string_view name)>;
    static void SetLoader(Loader loader);

    /// Starts loading scene `name`. Single mode (not additive) unloads every other scene but the
    /// persistent one when the load completes. The result is done on a later frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, bool additive = false);
    /// Starts unloading `scene`; its objects are destroyed when the operation completes.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    /// Loads at once (boot and tests). Returns the scene, or nullptr with the error logged.
    static Scene* LoadScene(std::string_view name, bool additive = false);

    /// An empty loaded scene, created at once (for code that builds objects itself).
    static Scene* CreateScene(std::string name);
    /// Moves a root object (with its children) to another scene.
    static void MoveObjectToScene(SceneObject* object, Scene* scene);

    /// Where new objects go when no scene is given.
    static Scene* activeScene();
    static void SetActiveScene(Scene* scene);
    /// The "DontDestroyOnLoad" scene, created on first use.
    static Scene* persistentScene();
    static Scene* GetSceneByName(std::string_view name);
    /// Loaded scenes in load order (the persistent scene excluded).
    static std::vector<Scene*> loadedScenes();
    /// Number of loaded scenes (the persistent scene excluded).
    static std::size_t sceneCount();
    /// The loaded scene at `index` in load order (below `sceneCount()`), or nullptr; walks the
    /// scenes without building a list, for per-frame code.
    static Scene* GetSceneAt(std::size_t index);

    /// Completes the operations whose frame has come: called once per frame by the loop.
    static void CompletePending();
    /// Destroys every scene and object and forgets pending operations (tests, shutdown).
    static void Reset();

    /// True when `name` is a plain scene name: no path separators, no "..", not empty.
    static bool IsPlainName(std::string_view name);
};

}  // namespace engine
