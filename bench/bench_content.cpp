// Cost of building content: loading a large scene and copying a template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace bench {

/// Three typical components, with a few designer fields each (values, a list, references).
struct Mover : engine::Behaviour {
    float speed = 1.0f;
    engine::Vector3 offset;
    engine::Ref<engine::SceneObject> target;
};

struct Health : engine::Behaviour {
    int hitPoints = 3;
    engine::Color tint = engine::Color::white();
    // The generated entries leave this field out, so it is the one registered field that no object
    // in the files sets.
    bool invulnerable = false;
};

struct Path : engine::Behaviour {
    std::string label;
    std::vector<engine::Vector3> points;
    // Refers to a component rather than an object, so its entry names the component type beside
    // the object id.
    engine::Ref<Mover> follower;
};

}  // namespace bench

// The names registered here and in the two blocks below are the keys and type names that
// `ObjectEntries` writes as text. Rename one side and the other must follow, or the generated
// content no longer matches the types.
ENGINE_REGISTER_TYPE(bench::Mover) {
    type.Base<engine::Behaviour>();
    type.Field("speed", &bench::Mover::speed);
    type.Field("offset", &bench::Mover::offset);
    type.Field("target", &bench::Mover::target);
}

ENGINE_REGISTER_TYPE(bench::Health) {
    type.Base<engine::Behaviour>();
    type.Field("hitPoints", &bench::Health::hitPoints);
    type.Field("tint", &bench::Health::tint);
    type.Field("invulnerable", &bench::Health::invulnerable);
}

ENGINE_REGISTER_TYPE(bench::Path) {
    type.Base<engine::Behaviour>();
    type.Field("label", &bench::Path::label);
    type.Field("points", &bench::Path::points);
    type.Field("follower", &bench::Path::follower);
}

namespace {

/// `count` objects entries "o0" … with the three components, each referring to the previous object;
/// after the first, every `perRoot`-th one starts a new root and the others are its children.
std::string ObjectEntries(int count, int perRoot) {
    // Returns the object without its closing brace, so the caller can either close it as a leaf or
    // first append a "children" list to it.
    auto entry = [](int i) {
        const std::string id = "o" + std::to_string(i);
        // Object 0 has no predecessor and refers to itself. With 50 objects per root, o50 refers
        // to o49, so in the scene some references cross from one root's tree into another's.
        const std::string previous = "o" + std::to_string(i > 0 ? i - 1 : 0);
        return R"({"id": ")" + id + R"(", "name": "Object )" + std::to_string(i) +
               R"(", "transform": {"position": [)" + std::to_string(i) + R"(, 0, 1], "rotation": [0, 45, 0]},
            "components": [{"type": "bench::Mover", "speed": 2.5, "offset": [0, 1, 0], "target": {"ref": ")" + previous +
               R"("}}, {"type": "bench::Health", "hitPoints": 5, "tint": "#FF8800"},
            {"type": "bench::Path", "label": "lane", "points": [[0, 0, 0], [0, 0, 5], [2, 0, 9]],
             "follower": {"ref": ")" + previous + R"(", "component": "bench::Mover"}}])";
    };
    std::string text;
    // Each pass writes one root and its children: 1000 objects at 50 per root give roots o0, o50,
    // … o950, 20 in all. With 50 and 50 there is a single root with 49 children.
    for (int root = 0; root < count; root += perRoot) {
        if (!text.empty()) text += ",\n";
        text += entry(root) + R"(, "children": [)";
        // The `std::min` cuts the last group short when `count` is not a multiple of `perRoot`.
        // The first child gets no separator, and the added brace closes the entry.
        for (int i = root + 1; i < std::min(root + perRoot, count); ++i) text += (i > root + 1 ? ",\n" : "") + entry(i) + "}";
        text += "]}";
    }
    return text;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before
// anything goes on to read it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Puts the engine back to empty. Starting the components first keeps the loop's start list from
/// growing across iterations, as running frames would.
void ClearScenes() {
    engine::Lifecycle::RunStarts();
    engine::SceneManager::Reset();
}

/// An assets folder holding the 1,000-object scene "Bench" and the 50-object template "squad".
class BenchContent {
public:
    BenchContent()
        : root_(std::filesystem::temp_directory_path() / ("convoy-bench-" + std::to_string(::getpid())) / "assets") {
        // A scene is an array of root objects, hence the brackets; the template below is one bare
        // object, which works because its count equals its `perRoot`.
        WriteFile(root_ / "scenes/Bench.scene.json", "[" + ObjectEntries(1000, 50) + "]");
        WriteFile(root_ / "templates/squad.template.json", ObjectEntries(50, 50));
        // Comes after both files are written, so the folder is complete when the content system
        // receives it.
        engine::Content::Initialise(root_);
    }
    // Scene objects go before the content system shuts down, and the files go last.
    ~BenchContent() {
        engine::SceneManager::Reset();
        engine::Content::Shutdown();
        std::error_code ignored;
        // Removes the per-process folder above "assets", not just "assets" itself. The error code
        // overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(root_.parent_path(), ignored);
    }

private:
    std::filesystem::path root_;
};

void BM_LoadScene1000Objects(benchmark::State& state) {
    const BenchContent content;
    for (auto _ : state) {
        engine::Scene* scene = engine::SceneManager::LoadScene("Bench", true);
        // 1,000 objects in groups of 50 make 20 roots; change the counts given to `ObjectEntries`
        // and this number must change too.
        if (!scene || scene->rootCount() != 20) state.SkipWithError("the bench scene did not load");
        state.PauseTiming();
        ClearScenes();
        state.ResumeTiming();
    }
    // Makes the reported item rate objects per second rather than scenes per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

/// Times `copy()`, which makes a 50-object tree; each copy is destroyed outside the timing.
template <class Copy>
void MeasureCopies(benchmark::State& state, Copy&& copy) {
    // Only `copy()` is timed. The cleanup also runs the start and pending-destroy passes that no
    // frame loop runs here, so leftovers of one copy don't weigh on the next.
    for (auto _ : state) {
        engine::SceneObject* made = copy();
        if (!made) state.SkipWithError("the copy failed");
        state.PauseTiming();
        engine::Object::DestroyImmediate(made);
        engine::Lifecycle::RunStarts();
        engine::Lifecycle::RunPendingDestroys();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}

void BM_InstantiateTemplate50Objects(benchmark::State& state) {
    const BenchContent content;
    // Loaded once, ahead of the timed loop, so the figure covers copying and not this call.
    // Declared after `content`, the reference is also released before the content system shuts
    // down.
    const engine::TemplateRef squad = engine::Templates::Load("squad");
    engine::SceneManager::CreateScene("Bench");
    MeasureCopies(state, [&] { return engine::Instantiate(squad); });
}
BENCHMARK(BM_InstantiateTemplate50Objects)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_InstantiateLiveTree50Objects(benchmark::State& state) {
    const BenchContent content;
    engine::SceneManager::CreateScene("Bench");
    // The source tree stays alive through the whole run, as `MeasureCopies` destroys just the
    // copies; every iteration therefore copies the same live objects instead of the template.
    const engine::SceneObject* original = engine::Instantiate(engine::Templates::Load("squad"));
    MeasureCopies(state, [&] { return engine::Instantiate(original); });
}
BENCHMARK(BM_InstantiateLiveTree50Objects)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
