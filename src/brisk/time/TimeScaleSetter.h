#pragma once
#include <string>

#include "brisk/time/Clock.h"
#include "engine/core/Behaviour.h"
#include "engine/signals/ListenerId.h"

namespace BriskTimes {

/// Binds a component's playback rate to a named clock: while enabled it follows the clock's
/// `OnTimeScaleChange` and applies the clock's scale at once when it binds. An empty `clockName`
/// leaves it unbound. Writing a clock's `TimeScale` directly does not reach bound setters.
class TimeScaleSetter : public engine::Behaviour {
public:
    /// Name of the clock to follow; empty: none.
    std::string clockName;

    /// Unbinds, then binds to `BriskTime::GetClock(name)` unless `name` is empty.
    void SetClock(const std::string& name);
    /// Stops following the bound clock, if any.
    void UnsetClock();
    /// The bound clock, or nullptr.
    Clock* BoundClock() const { return clock; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    TimeScaleSetter() = default;
    /// Applies a new scale to the target.
    virtual void OnTimeScaleChange(float scaleTime) = 0;

private:
    Clock* clock = nullptr;
    engine::ListenerId clockListener;
};

}  // namespace BriskTimes
