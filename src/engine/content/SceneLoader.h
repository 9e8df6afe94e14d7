#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// Builds the objects of a scene file's text into `scene`, as loading a scene does: every object,
/// component, field and reference is in place before the first `Awake`, which runs when this returns
/// (or when an enclosing `Lifecycle::DeferAwake` ends). Assets and templates come from the folder
/// `Content::Initialise` opened. Returns the problems, one message each, naming `fileLabel`, the
/// object path and the field; on any problem nothing is left in the scene.
std::vector<std::string> LoadSceneFromText(Scene& scene, std::string_view text, std::string_view fileLabel);

}  // namespace engine
