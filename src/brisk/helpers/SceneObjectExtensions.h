#pragma once

namespace engine {
class SceneObject;
}

namespace BriskKit::SceneObjectExtensions {

/// Sets the physics layer of `sceneObject` and, if `recursively`, of all its descendants, depth
/// first. A layer outside 0..31 is refused with an error in the log, as the engine does.
void SetLayer(engine::SceneObject& sceneObject, int layer, bool recursively);

}  // namespace BriskKit::SceneObjectExtensions
