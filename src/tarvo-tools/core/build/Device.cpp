/*
 * Derives density, diagonal and aspect ratio from the engine's screen values. The density and size
 * functions read the screen on each call, while ratio is cached: Awake fills it and Update
 * refreshes it and raises the event.
 */
#include "tarvo-tools/core/build/Device.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace TarvoTools::Core::Build {
namespace {
/// The engine renders at the screen's size and scales nothing for a fixed DPI.
constexpr float FullResolution = 1.0f;
constexpr float FixedDpiScaleFactor = 1.0f;
}  // namespace

float Device::ratio = 0.0f;

DesignPatterns::EventBusAction<>& Device::OnRatioChanged() {
    static DesignPatterns::EventBusAction<> callbacks;
    return callbacks;
}

float Device::ResolutionDownScale() { return FullResolution; }

float Device::ResolutionDpi() {
    const float reported = engine::Screen::dpi();
    return (reported > 0.0f ? reported : fallbackDpi) * ResolutionDownScale();
}

float Device::FixedTargetDpi() { return ResolutionDpi() / FixedDpiScaleFactor; }

float Device::DeviceDiagonal() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    return std::sqrt(width * width + height * height);
}

// A 1080 × 2400 screen has a diagonal of about 2632 px; at 420 dpi that is 6.27 inches, a phone.
// Exactly 6.5 counts as a tablet.
bool Device::IsPhone() { return DeviceDiagonal() / ResolutionDpi() < minTabletDiagonal; }

float Device::MeasureRatio() {
    const int height = engine::Screen::height();
    return height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 0.0f;
}

void Device::Awake() {
    SingletonAutoInitialize::Awake();
    // Measured here so that the first Update does not report the change from the initial 0.
    ratio = MeasureRatio();
}

void Device::Update() {
    const float measured = MeasureRatio();
    // Exact comparison works because the same width and height give the same quotient.
    if (measured == ratio) return;
    // Stored before the event, so handlers that call Ratio() get the new value.
    ratio = measured;
    OnRatioChanged().Invoke();
}

}  // namespace TarvoTools::Core::Build

ENGINE_REGISTER_TYPE(TarvoTools::Core::Build::Device) { type.Base<engine::Behaviour>(); }

TARVO_SINGLETON_AUTO_INITIALIZE(TarvoTools::Core::Build::Device);
