/*
 * Refuses to destroy a scene as an object, and empties one by destroying its last root repeatedly.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Scene::DestroyNow() {
    Log::Error(Log::Format("Scene \"{0}\" can't be destroyed as an object: unload it", name_));
}

void Scene::DestroyAllObjects() {
    while (!roots_.empty()) Object::DestroyImmediate(roots_.back());
}

}  // namespace engine
