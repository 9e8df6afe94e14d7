#pragma once
#include "brisk/tasks/PollingTask.h"

namespace BriskKit::Tasks {

/// A step that ends once `duration` seconds of the engine's scaled game time have passed since it
/// started: it stretches with a time scale below 1 and never ends while the time scale is 0. A
/// duration of zero or less ends inside `Start`.
class WaitTime final : public PollingTask {
public:
    WaitTime(std::weak_ptr<TaskQueue> owner, float duration);

    float Duration() const { return duration; }
    /// Scaled game time at which the step started.
    float StartTime() const { return startTime; }

private:
    void OnStarting() override;
    bool Ready() override;

    float duration;
    float startTime = 0;
};

}  // namespace BriskKit::Tasks
