#include "brisk/time/TimeScaleSetter.h"

#include "brisk/time/BriskTime.h"
#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BriskTimes::TimeScaleSetter) {
    type.Base<engine::Behaviour>();
    type.Field("clockName", &BriskTimes::TimeScaleSetter::clockName);
}

namespace BriskTimes {

void TimeScaleSetter::SetClock(const std::string& name) {
    UnsetClock();
    if (name.empty()) return;
    clock = &BriskTime::GetClock(name);
    clockListener = clock->OnTimeScaleChange.AddListener([this](float scale) { OnTimeScaleChange(scale); });
    OnTimeScaleChange(clock->TimeScale());
}

void TimeScaleSetter::UnsetClock() {
    if (!clock) return;
    clock->OnTimeScaleChange.RemoveListener(clockListener);
    clock = nullptr;
    clockListener = {};
}

void TimeScaleSetter::OnEnable() { SetClock(clockName); }
void TimeScaleSetter::OnDisable() { UnsetClock(); }
// A setter destroyed while enabled gets OnDisable first; this covers destruction of one that
// never got it, so no clock keeps calling a component that is gone.
void TimeScaleSetter::OnDestroy() { UnsetClock(); }

}  // namespace BriskTimes
