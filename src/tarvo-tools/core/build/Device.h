#pragma once
#include "tarvo-tools/core/patterns/EventBusAction.h"
#include "tarvo-tools/core/patterns/SingletonAutoInitialize.h"

namespace TarvoTools::Core::Build {

/// Device metrics: conversions between pixels, dots per inch and centimetres, and the screen's
/// aspect ratio, measured every frame so that a rotation raises `OnRatioChanged` once.
class Device : public DesignPatterns::SingletonAutoInitialize<Device> {
public:
    static constexpr float minTabletDiagonal = 6.5f;  ///< inches
    static constexpr float inchToCm = 2.54f;
    static constexpr float fallbackDpi = 160.0f;

    /// Screen width ÷ height as measured in the last frame (0 for a screen without height).
    static float Ratio() { return ratio; }
    /// Raised in the first frame the ratio differs from the one measured before.
    static DesignPatterns::EventBusAction<>& OnRatioChanged();

    /// Rendering width ÷ the display's native width; the engine always renders at full resolution.
    static float ResolutionDownScale();
    /// The screen's density (`fallbackDpi` when it reports none) × `ResolutionDownScale()`.
    static float ResolutionDpi();
    static float PxPerCm() { return ResolutionDpi() / inchToCm; }
    /// `ResolutionDpi()` ÷ the engine's fixed-DPI resolution-scaling factor (1: the engine has none).
    static float FixedTargetDpi();
    /// The screen diagonal in pixels.
    static float DeviceDiagonal();
    /// A diagonal under `minTabletDiagonal` inches (pixel diagonal ÷ `ResolutionDpi()`).
    static bool IsPhone();
    static bool IsTablet() { return !IsPhone(); }

    void Awake() override;
    void Update() override;

private:
    static float MeasureRatio();

    static float ratio;
};

}  // namespace TarvoTools::Core::Build
