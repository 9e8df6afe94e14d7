// Frame cost and heap traffic of touch input: the touch manager with one finger dragging every
// frame, alone and with a virtual joystick (and its skin) listening.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"
#include "tarvo-tools/touch-input/joystick/VirtualJoystick.h"
#include "tarvo-tools/touch-input/joystick/skins/Default.h"

namespace {

using namespace TarvoTools::TouchInput;

const engine::Vector2 kCentre{540.0f, 600.0f};

void StartTouchInput() {
    engine::Screen::SetSize(1080, 1920, 420.0f);
    TouchInputHandler::ReleaseTouchManager();
    auto* handler = engine::SceneObject::Create("TouchInput")->AddComponent<TouchInputHandler>();
    handler->SetActive(true);
}

engine::RectTransform* MakeImage(const char* name, engine::Transform& parent) {
    engine::SceneObject* object = engine::SceneObject::CreateUI(name);
    object->transform().SetParent(&parent, false);
    object->AddComponent<engine::Image>();
    return static_cast<engine::RectTransform*>(&object->transform());
}

/// A canvas holding a `Follow` joystick with a `Default` skin and a listener of its input.
void StartJoystick(float& inputSum) {
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* stick = engine::SceneObject::CreateUI("Joystick");
    stick->SetActive(false);
    stick->transform().SetParent(&canvas->transform(), false);
    stick->transform().SetPosition({kCentre.x, kCentre.y, 0.0f});
    auto* joystick = stick->AddComponent<Joystick::VirtualJoystick>();
    joystick->joystickType = Joystick::JoystickTypes::Follow;
    engine::SceneObject* skinObject = engine::SceneObject::CreateUI("Skin");
    skinObject->transform().SetParent(&stick->transform(), false);
    auto* skin = skinObject->AddComponent<Joystick::Skins::Default>();
    skin->mainCanvasGroup = skinObject->AddComponent<engine::CanvasGroup>();
    skin->rootRectTransfrom = static_cast<engine::RectTransform*>(&skinObject->transform());
    skin->centerRectTransfrom = MakeImage("Ring", skinObject->transform());
    skin->stickRectTransfrom = MakeImage("Knob", skinObject->transform());
    stick->SetActive(true);
    joystick->OnInput.Add([&inputSum](const Joystick::JoystickInput& input) { inputSum += input.Magnitude; });
}

/// One frame with finger 0 moved along a circle that leaves the joystick's movement circle.
void DragFrame(engine::Simulation& sim, long long frame) {
    const float angle = static_cast<float>(frame % 360) * 0.0174533f;
    sim.TouchMove(kCentre + engine::Vector2{std::cos(angle), std::sin(angle)} * 300.0f);
    sim.RunFrames(1);
}

void MeasureDragFrames(benchmark::State& state, engine::Simulation& sim) {
    sim.TouchDown(kCentre);
    for (int i = 0; i < 120; ++i) DragFrame(sim, i);  // warm: starts done, buffers grown
    bench::TimeCountingAllocations(state, "allocs_per_frame", [&](long long i) { DragFrame(sim, i); });
}

/// The whole frame of the loop with the touch manager handling one dragging finger.
void BM_TouchManagerDragFrame(benchmark::State& state) {
    engine::Simulation sim;
    StartTouchInput();
    long long events = 0;
    TouchManager& manager = TouchInputHandler::TOUCH_MANAGER();
    const auto token = manager.OnTouchHeld.Add([&events](const FingerTouch&) { ++events; });
    MeasureDragFrames(state, sim);
    benchmark::DoNotOptimize(events);
    manager.OnTouchHeld.Remove(token);
}
BENCHMARK(BM_TouchManagerDragFrame)->Unit(benchmark::kNanosecond);

/// The same with a `Follow` joystick and its skin listening and reporting input every frame.
void BM_TouchManagerDragJoystickFrame(benchmark::State& state) {
    engine::Simulation sim;
    StartTouchInput();
    float inputSum = 0.0f;
    StartJoystick(inputSum);
    MeasureDragFrames(state, sim);
    benchmark::DoNotOptimize(inputSum);
    state.counters["input_reported"] = benchmark::Counter(inputSum > 0.0f ? 1.0 : 0.0);
}
BENCHMARK(BM_TouchManagerDragJoystickFrame)->Unit(benchmark::kNanosecond);

}  // namespace
