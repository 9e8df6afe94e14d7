#pragma once
#include <cstdint>

#include "brisk/helpers/Range.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The convoy's life during play: a bar gliding to the share of vehicles left, a counter floating
/// over the convoy, and a life icon that pulses each time the count changes.
class LifeBar : public TarvoTools::Menus::Menu {
public:
    /// The floating counter, placed at the convoy's screen point.
    engine::Ref<engine::Transform> floatingLifeTransform;
    /// The life icon that pulses.
    engine::Ref<engine::Transform> lifeTransform;
    /// Smoothing time of the floating counter, and its smoothing state.
    float moveSmoothTime = 0.25f;
    engine::Vector3 moveSmoothVelocity;
    /// `bCount` in decimal.
    engine::Ref<engine::Text> countText;
    /// The life count shown.
    std::int32_t bCount = 0;
    /// Scaled along y with the life fraction.
    engine::Ref<engine::Transform> lifeBarTransform;
    /// Smoothing time of the bar, and its smoothing state.
    float lifeBarSmoothDuration = 0.25f;
    float lifeBarSmoothVelocity = 0.0f;
    /// Bar y scale at no life and at full life.
    BriskKit::Range lifeBarRange{0.0f, 1.0f};
    /// Life fraction shown, and the convoy's.
    float lifeBarCurrent = 0.0f;
    float lifeBarTarget = 0.0f;

    /// Moves the floating counter toward the screen point of `_position` (world) seen through the
    /// camera manager's camera; with `_force` it is placed there at once.
    void UpdateFloatingLifePosition(engine::Vector3 _position, bool _force = false);

    /// Follows the convoy's life: bar, count and pulse.
    void Update() override;

protected:
    void OnShowStart() override;

private:
    void WriteCount();
    void SetBarScale();
    void Pulse();
    engine::Tween pulse;
};

}  // namespace Menus
