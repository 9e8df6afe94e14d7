#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/internal/ContentLibrary.h"
#include "engine/content/internal/ProblemReport.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::content {

/// Builds the root objects of a scene file (a JSON list of object entries) into `scene`, with every
/// field and reference set and nothing awakened (callers hold a `Lifecycle::DeferAwake`). Returns the
/// roots; when there were problems, nothing built is kept and the list is empty.
std::vector<SceneObject*> BuildSceneFile(Scene& scene, std::string_view text, const std::string& label,
                                         ContentLibrary* library, ProblemReport& problems);

}  // namespace engine::content
