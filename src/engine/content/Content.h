#pragma once
#include <filesystem>

namespace engine {

/// Opens the designer content folder — the one holding `scenes/`, `templates/` and `resources/` — and
/// makes `SceneManager` load scenes from it: `LoadSceneAsync("Main")` reads `scenes/Main.scene.json`.
class Content {
public:
    /// Reads content from `assetsRoot` from now on and installs the scene loader. Opening another
    /// folder releases everything read from the previous one (its assets are destroyed), so do it
    /// before anything holds an asset.
    static void Initialise(const std::filesystem::path& assetsRoot);
    /// Releases every cached asset and template and removes the scene loader (tests, shutdown).
    static void Shutdown();
    static bool isInitialised();
    /// The open folder (empty when none).
    static std::filesystem::path assetsRoot();
};

}  // namespace engine
