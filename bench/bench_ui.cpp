// Frame cost and heap traffic of a 300-element screen-space canvas: the canvas's per-frame layout
// check, the event system's raycasts for one or two fingers moving over it, and a full re-layout
// (a screen turned every frame) followed by those raycasts.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kPanels = 5;
constexpr int kGroupsPerPanel = 3;
constexpr int kElementsPerGroup = 20;  // 5 × 3 × 20 = 300 elements

engine::SceneObject* MakeUI(const char* name, engine::Transform& parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax) {
    engine::SceneObject* object = engine::SceneObject::CreateUI(name);
    object->transform().SetParent(&parent, false);
    auto& rect = static_cast<engine::RectTransform&>(object->transform());
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

/// One of three kinds in turn: a plain image, a button (image plus button), a text.
void AddElement(engine::Transform& group, int index) {
    const float row = static_cast<float>(index / 4) / 5.0f;
    const float column = static_cast<float>(index % 4) / 4.0f;
    engine::SceneObject* element = MakeUI("Element", group, {column, row}, {column + 0.24f, row + 0.18f});
    switch (index % 3) {
        case 0: element->AddComponent<engine::Image>(); break;
        case 1:
            element->AddComponent<engine::Image>();
            element->AddComponent<engine::Button>();
            break;
        default: element->AddComponent<engine::Text>()->text = "Label"; break;
    }
}

/// A canvas with a scaler (reference 1080 × 1920), five panels stacked down the screen, each with
/// three groups (one behind a canvas group) of twenty elements, and the event system.
void BuildCanvas() {
    engine::Screen::SetSize(1080, 1920, 420.0f);
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<engine::GraphicRaycaster>();
    for (int p = 0; p < kPanels; ++p) {
        const float bottom = static_cast<float>(p) / kPanels;
        engine::SceneObject* panel = MakeUI("Panel", canvas->transform(), {0.0f, bottom}, {1.0f, bottom + 0.19f});
        panel->AddComponent<engine::Image>();
        for (int g = 0; g < kGroupsPerPanel; ++g) {
            const float left = static_cast<float>(g) / kGroupsPerPanel;
            engine::SceneObject* group = MakeUI("Group", panel->transform(), {left, 0.0f}, {left + 0.32f, 1.0f});
            if (g == 1) group->AddComponent<engine::CanvasGroup>()->alpha = 0.8f;
            for (int e = 0; e < kElementsPerGroup; ++e) AddElement(group->transform(), e);
        }
    }
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

/// Finger `id` goes down at a point of its own.
engine::Vector2 FingerStart(int id) { return {200.0f + 500.0f * static_cast<float>(id), 300.0f + 700.0f * static_cast<float>(id)}; }

/// Moves every finger a little, so each crosses elements and its hover target changes.
void MoveFingers(int fingers, long long frame) {
    const float step = static_cast<float>(frame % 120) * 3.0f;
    for (int id = 0; id < fingers; ++id) engine::Input::InjectMove(id, FingerStart(id) + engine::Vector2{step, step * 0.5f});
}

void MeasureFrames(benchmark::State& state, engine::Simulation& sim, bool turnScreen) {
    const int fingers = static_cast<int>(state.range(0));
    for (int id = 0; id < fingers; ++id) engine::Input::InjectDown(id, FingerStart(id));
    long long framesOverUI = 0;
    const auto frame = [&](long long i) {
        if (turnScreen) engine::Screen::SetSize(i % 2 ? 1920 : 1080, i % 2 ? 1080 : 1920, 420.0f);
        MoveFingers(fingers, i);
        sim.RunFrames(1);
        framesOverUI += engine::EventSystem::current()->IsPointerOverGameObject(0) ? 1 : 0;
    };
    for (int i = 0; i < 240; ++i) frame(i);  // warm: starts done, buffers grown
    framesOverUI = 0;
    const long long frames = bench::TimeCountingAllocations(state, "allocs_per_frame", frame);
    // Share of frames in which finger 0 was over an element: the raycasts do find things.
    state.counters["over_ui_share"] =
        benchmark::Counter(static_cast<double>(framesOverUI) / static_cast<double>(frames ? frames : 1));
}

/// Frames of the canvas on a still screen: the layout check and one raycast per finger.
void BM_CanvasFrame(benchmark::State& state) {
    engine::Simulation sim;
    BuildCanvas();
    MeasureFrames(state, sim, false);
}
BENCHMARK(BM_CanvasFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

/// Frames that turn the screen: the canvas lays itself out again and every element's world
/// placement is recomputed by the raycasts.
void BM_CanvasRelayoutFrame(benchmark::State& state) {
    engine::Simulation sim;
    BuildCanvas();
    MeasureFrames(state, sim, true);
}
BENCHMARK(BM_CanvasRelayoutFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
