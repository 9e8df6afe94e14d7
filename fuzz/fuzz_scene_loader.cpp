// Feeds arbitrary bytes to the scene loader, then copies whatever loaded and invokes the events of the
// copies (their calls reach only the harmless methods of support/FuzzTypes.h). Every object is destroyed while
// awakening is still held back, so only the loading, copying and wiring code runs, never a game hook.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "support/FuzzTypes.h"
#include "support/Scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Content::Initialise(fuzzing::WriteContentFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Scene* scene = engine::SceneManager::CreateScene("Fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Lifecycle::DeferAwake holdAwake;
    engine::LoadSceneFromText(*scene, text, "fuzz.scene.json");
    const std::vector<engine::SceneObject*> loaded = scene->roots();
    for (engine::SceneObject* root : loaded) {
        engine::SceneObject* copy = engine::Instantiate(root);
        std::vector<fuzzing::Probe*> probes;
        if (copy) copy->GetComponentsInChildren(probes, true);
        for (fuzzing::Probe* probe : probes) {
            probe->onClick.Invoke();
            probe->onSwitch.Invoke(true);
        }
    }
    while (scene->rootCount() > 0) engine::Object::DestroyImmediate(scene->roots().back());
    return 0;
}
