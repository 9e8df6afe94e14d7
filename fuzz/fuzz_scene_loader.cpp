// Feeds arbitrary bytes to the scene loader, then copies whatever loaded and invokes the events of the
// copies (their calls reach only the harmless methods below). Every object is destroyed while
// awakening is still held back, so only the loading, copying and wiring code runs, never a game hook.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/signals/Event.h"

namespace fuzzing {

enum class Shape { Box, Ball };

struct Point {
    engine::Vector3 at;
    engine::Ref<engine::SceneObject> marker;
    std::vector<Point> more;  ///< lets content nest as deep as it likes
};

struct Settings : engine::Asset {
    int count = 0;
    std::vector<Point> points;
    const Settings* next = nullptr;
    engine::TemplateRef spawn;
};

/// What `Probe` refers to by component, and what its events call.
struct Marker : engine::Behaviour {
    int value = 0;
    std::string label;
    void Add(int amount) { value += amount; }
    void Name(const std::string& text) { label = text; }
    void Point(Marker* other) { value += other ? 1 : 0; }
    void Mark(bool on, const engine::Vector3&) { value += on ? 1 : 0; }
};

/// One field of every kind, so the fuzzer can reach every reader.
struct Probe : engine::Behaviour {
    bool flag = false;
    std::int8_t tiny = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    engine::Vector2 size;
    engine::Vector4 packed;
    engine::Quaternion turn;
    engine::Color tint;
    Shape shape = Shape::Box;
    std::vector<Shape> shapes;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Marker> marker;
    engine::Ref<Settings> settingsRef;
    Settings* settings = nullptr;
    engine::TemplateRef spawn;
    Point point;
    std::vector<engine::Ref<Marker>> markers;
    engine::Event<> onClick;
    engine::Event<bool> onSwitch;
};

}  // namespace fuzzing

ENGINE_REGISTER_TYPE(fuzzing::Point) {
    type.Field("at", &fuzzing::Point::at);
    type.Field("marker", &fuzzing::Point::marker);
    type.Field("more", &fuzzing::Point::more);
}

ENGINE_REGISTER_TYPE(fuzzing::Settings) {
    type.Field("count", &fuzzing::Settings::count);
    type.Field("points", &fuzzing::Settings::points);
    type.Field("next", &fuzzing::Settings::next);
    type.Field("spawn", &fuzzing::Settings::spawn);
}

ENGINE_REGISTER_TYPE(fuzzing::Marker) {
    type.Base<engine::Behaviour>();
    type.Field("value", &fuzzing::Marker::value);
    type.Method("Add", &fuzzing::Marker::Add);
    type.Method("Name", &fuzzing::Marker::Name);
    type.Method("Point", &fuzzing::Marker::Point);
    type.Method("Mark", &fuzzing::Marker::Mark);
    type.Method("Mark", [](fuzzing::Marker& marker, const std::string& text, int amount) {
        marker.Name(text);
        marker.Add(amount);
    });
}

ENGINE_REGISTER_TYPE(fuzzing::Probe) {
    type.Base<engine::Behaviour>();
    type.Field("flag", &fuzzing::Probe::flag);
    type.Field("tiny", &fuzzing::Probe::tiny);
    type.Field("speed", &fuzzing::Probe::speed);
    type.Field("precise", &fuzzing::Probe::precise);
    type.Field("label", &fuzzing::Probe::label);
    type.Field("size", &fuzzing::Probe::size);
    type.Field("packed", &fuzzing::Probe::packed);
    type.Field("turn", &fuzzing::Probe::turn);
    type.Field("tint", &fuzzing::Probe::tint);
    type.Enum("shape", &fuzzing::Probe::shape, {{"Box", fuzzing::Shape::Box}, {"Ball", fuzzing::Shape::Ball}});
    type.Enum("shapes", &fuzzing::Probe::shapes, {{"Box", fuzzing::Shape::Box}, {"Ball", fuzzing::Shape::Ball}});
    type.Field("object", &fuzzing::Probe::object);
    type.Field("anchor", &fuzzing::Probe::anchor);
    type.Field("marker", &fuzzing::Probe::marker);
    type.Field("settingsRef", &fuzzing::Probe::settingsRef);
    type.Field("settings", &fuzzing::Probe::settings);
    type.Field("spawn", &fuzzing::Probe::spawn);
    type.Field("point", &fuzzing::Probe::point);
    type.Field("markers", &fuzzing::Probe::markers);
    type.Field("onClick", &fuzzing::Probe::onClick);
    type.Field("onSwitch", &fuzzing::Probe::onSwitch);
}

namespace {

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A small content folder for references to resolve into: templates (one nesting another, one
/// containing itself) and settings assets (one referring to itself).
void OpenContentFolder() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("convoy-fuzz-" + std::to_string(::getpid())) / "assets";
    WriteFile(root / "templates/t.template.json",
              R"({"id": "r", "name": "T", "components": [{"type": "fuzzing::Probe", "object": {"ref": "c"}}],
                  "children": [{"id": "c", "template": "u"}]})");
    WriteFile(root / "templates/u.template.json", R"({"name": "U", "rectTransform": {"sizeDelta": [4, 4]}})");
    WriteFile(root / "templates/self.template.json", R"({"name": "S", "children": [{"template": "self"}]})");
    WriteFile(root / "resources/S.asset.json", R"({"type": "fuzzing::Settings", "count": 2, "spawn": {"template": "t"}})");
    WriteFile(root / "resources/Loop.asset.json", R"({"type": "fuzzing::Settings", "next": {"asset": "Loop"}})");
    engine::Content::Initialise(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenContentFolder();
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
