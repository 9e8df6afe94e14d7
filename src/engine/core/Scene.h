#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

/// A loaded set of root objects. Scenes are created and destroyed by the `SceneManager`; hold a
/// `Ref<Scene>` to one that may be unloaded.
class Scene final : public Object {
public:
    const std::string& name() const { return name_; }
    /// False while its content is still loading and once unloading has started.
    bool isLoaded() const { return loaded_; }
    /// The scene of objects that survive every load ("DontDestroyOnLoad").
    bool isPersistent() const { return persistent_; }
    std::size_t rootCount() const { return roots_.size(); }
    /// Root objects in their order.
    const std::vector<SceneObject*>& roots() const { return roots_; }

protected:
    void DestroyNow() override;

private:
    friend class SceneManager;
    friend struct SceneAccess;
    friend class SceneObject;
    friend class Transform;
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
    /// Destroys every root object (and so everything in the scene) at once.
    void DestroyAllObjects();

    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    std::vector<SceneObject*> roots_;
};

}  // namespace engine
