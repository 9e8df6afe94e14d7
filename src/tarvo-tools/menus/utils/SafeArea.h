#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "tarvo-tools/core/patterns/EventBusAction.h"

namespace TarvoTools::Menus::Utils {

/// Keeps a panel inside the part of the screen that no notch or rounded corner cuts and, unless
/// told otherwise, that the advertising banner at the bottom does not cover. The panel is expected
/// to be stretched over its parent's whole rectangle. Changes are applied after all per-frame work
/// of the frame they were asked in.
class SafeArea : public engine::Behaviour {
public:
    /// Runs its marked updates after other components' after-update work, so it sees their layout.
    static constexpr int kExecutionOrder = 1000;

    /// Reserves `_adsHeight` screen pixels at the bottom for the banner (0 gives them back) and marks
    /// every enabled safe area for an update.
    static void AdsHeightChanged(float _adsHeight);
    /// Screen pixels reserved for the banner.
    static float AdsHeight() { return adsHeight; }
    /// The enabled safe areas.
    static const std::vector<SafeArea*>& SafeAreas() { return safeAreas; }
    /// Raised after a safe area updated its rectangle.
    static inline Core::DesignPatterns::EventBusAction<> OnSafeAreaChanged;

    int executionOrder() const override { return kExecutionOrder; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void LateUpdate() override;

    /// Keep clear of the banner.
    bool usingAdsHeight = true;

private:
    void UpdateRect();

    static inline std::vector<SafeArea*> safeAreas;
    static inline float adsHeight = 0;

    bool destroyed = false;
    bool updateRectThisFrame = false;
    /// Set while it writes its own rectangle, whose change notices it must not take as new work.
    bool applyingRect = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransformParent;
};

}  // namespace TarvoTools::Menus::Utils
