#pragma once
#include "engine/content/internal/FieldCopy.h"
#include "engine/content/internal/ProblemReport.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::content {

/// Copies a live object tree into `scene` under `parent` (a root when null): every object with its
/// name, tag, layer, active flag, transform and components, each component's designer fields copied
/// through its field table (run-time state starts at the defaults). References into the tree point to
/// the copies. `copies` receives what became of each original. nullptr, with nothing left behind,
/// when a component's type is not registered. Callers hold a `Lifecycle::DeferAwake`.
SceneObject* CloneTree(const SceneObject& original, Scene& scene, Transform* parent, CopyMap& copies,
                       ProblemReport& problems);

}  // namespace engine::content
