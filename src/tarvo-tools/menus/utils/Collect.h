#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "tarvo-tools/menus/utils/Collectable.h"

namespace TarvoTools::Menus::Utils {

/// A reward spray: a burst of `collectable` copies pops out around a point, waits, then flies to a
/// target such as a wallet counter, each with its own random timing, size and rotation. Copies go
/// back to the template's pool when their flight ends.
class Collect : public engine::Behaviour {
public:
    /// Sprays `_numberOfBill` copies from `_from` to `_to` (world positions, z = 0; angles in
    /// degrees, durations in seconds; each "Random" value is the full width of a range centred on its
    /// base value). `_callback` runs once, on unscaled time, when a copy of average timing lands,
    /// however many copies there are.
    void PlayAnimation(engine::Vector2 _from, engine::Vector2 _to, float _radius, float _orientationStart = 0,
                       float _orientationStartRandom = 0, float _orientationEnd = 0, float _orientationEndRandom = 0,
                       float _scaleSpawn = 1, float _scaleSpawnRandom = 0, float _scaleEnd = 0.5f,
                       float _scaleEndRandom = 0, float _durationStart = 0.1f, float _durationSpawn = 0.5f,
                       float _durationDelay = 0.1f, float _durationMovement = 0.75f, float _durationRandom = 0.1f,
                       int _numberOfBill = 25, std::function<void()> _callback = {});

    /// The template of the flying elements.
    engine::Ref<Collectable> collectable;
};

}  // namespace TarvoTools::Menus::Utils
