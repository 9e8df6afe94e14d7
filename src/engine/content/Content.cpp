/*
 * Keeps one open content library behind a function-local shared pointer and answers scene loads
 * from it. Initialise puts a library in that pointer and hands `LoadNamedScene` to `SceneManager`,
 * which from then on calls it with a scene to fill and a name. A load goes from name to path to
 * text to built objects, and its outcome travels back as an error string. Shutdown drops the
 * library and the loader together.
 */
#include "engine/content/Content.h"

#include <memory>

#include "engine/content/internal/ContentLibrary.h"
#include "engine/content/internal/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

/// The folder `Initialise` opened, with its caches.
std::shared_ptr<content::ContentLibrary>& current() {
    static std::shared_ptr<content::ContentLibrary> library;
    return library;
}

/// The scene loader: `scenes/<name>.scene.json` of the open folder. Returns an error, empty on success.
std::string LoadNamedScene(Scene& scene, std::string_view name) {
    content::ContentLibrary* library = current().get();
    if (!library) return "no assets folder is open (Content::Initialise)";
    // The name becomes part of a path below, so it is checked before it is joined to the folder.
    if (!SceneManager::IsPlainName(name)) return "scene name " + content::Quote(name) + " is not a plain name";
    const std::filesystem::path relative = std::filesystem::path("scenes") / (std::string(name) + ".scene.json");
    const std::string label = library->Label(relative);
    const content::Lookup<std::string> text = content::ReadContentFile(library->root() / relative, label);
    if (!text.error.empty()) return text.error;
    if (!text.found) return "no scene file " + label;
    content::ProblemReport problems;
    content::BuildSceneFile(scene, text.value, label, library, problems);
    for (const std::string& warning : problems.warnings()) Log::Warning(warning);
    // Warnings alone don't fail a load. With three problems the error is the first one's text plus
    // " (and 2 more problems)".
    if (problems.empty()) return {};
    std::string error = problems.problems().front();
    if (problems.count() > 1) error += " (and " + std::to_string(problems.count() - 1) + " more problems)";
    return error;
}

}  // namespace

namespace content {
ContentLibrary* CurrentLibrary() { return current().get(); }
}  // namespace content

void Content::Initialise(const std::filesystem::path& assetsRoot) {
    // The new library is fully constructed before the assignment lets go of the previous one.
    current() = std::make_shared<content::ContentLibrary>(assetsRoot);
    SceneManager::SetLoader(LoadNamedScene);
}

void Content::Shutdown() {
    current().reset();
    SceneManager::SetLoader(nullptr);
}

bool Content::isInitialised() { return current() != nullptr; }

std::filesystem::path Content::assetsRoot() { return current() ? current()->root() : std::filesystem::path(); }

}  // namespace engine
