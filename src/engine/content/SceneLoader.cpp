#include "engine/content/SceneLoader.h"

#include "engine/content/internal/SceneFile.h"
#include "engine/core/Lifecycle.h"

namespace engine {

std::vector<std::string> LoadSceneFromText(Scene& scene, std::string_view text, std::string_view fileLabel) {
    content::ProblemReport problems;
    // What the scene leaves switched off makes its room here, not in the frame that shows it.
    const Lifecycle::DeferAwake deferAwake(Lifecycle::DeferAwake::Asleep::Prepared);
    content::BuildSceneFile(scene, text, std::string(fileLabel), content::CurrentLibrary(), problems);
    return problems.Take();
}

}  // namespace engine
