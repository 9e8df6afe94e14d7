// Feeds arbitrary bytes to the template and settings-asset loaders: the input is written as a
// template, a settings asset and a resource template of a fresh content folder (beside a few valid
// files it may refer to), each is loaded, every loaded template is copied into a scene twice (the
// second copy from the first) and every loaded asset is copied. Awakening is held back throughout and
// every object is destroyed before it could wake, so no game hook runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "support/FuzzTypes.h"
#include "support/Scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::WriteContentFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Scene* scene = [] {
        engine::Scene* created = engine::SceneManager::CreateScene("Fuzz");
        engine::SceneManager::SetActiveScene(created);
        return created;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path root = fuzzing::ScratchFolder() / "assets";
    fuzzing::WriteFile(root / "templates/fuzz.template.json", bytes);
    fuzzing::WriteFile(root / "resources/Fuzz.asset.json", bytes);
    fuzzing::WriteFile(root / "resources/FuzzTemplate.template.json", bytes);
    // Opening the folder again forgets what the previous input loaded.
    engine::Content::Initialise(root);

    const engine::Lifecycle::DeferAwake holdAwake;
    for (const engine::TemplateRef& loaded :
         {engine::Templates::Load("fuzz"), engine::Resources::LoadTemplate("FuzzTemplate")}) {
        engine::SceneObject* copy = engine::Instantiate(loaded);
        if (copy) engine::Instantiate(copy);
    }
    if (const engine::Asset* asset = engine::Resources::LoadAsset("Fuzz")) {
        const std::unique_ptr<engine::Asset> copy = engine::InstantiateAsset(*asset);
        fuzzing::Check(copy != nullptr, "a loaded settings asset can be copied");
    }
    while (scene->rootCount() > 0) engine::Object::DestroyImmediate(scene->roots().back());
    engine::Content::Shutdown();
    return 0;
}
