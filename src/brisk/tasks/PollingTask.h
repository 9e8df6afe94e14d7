#pragma once
#include "brisk/tasks/Task.h"
#include "engine/routines/RoutineHandle.h"

namespace BriskKit::Tasks {

/// A step that asks `Ready()` once inside `Start` and then once per frame on the shared routine
/// scheduler, and ends on the first poll that answers true. The polling routine holds the step and
/// its queue, so a running wait keeps a dropped queue alive; `End` stops it.
class PollingTask : public Task {
public:
    void Start() override;
    void End(bool startNext) override;

protected:
    using Task::Task;

    /// Called by `Start` just before the first poll.
    virtual void OnStarting() {}
    /// Whether the wait is over.
    virtual bool Ready() = 0;

private:
    /// One poll; false once the routine has nothing left to do.
    bool Poll();

    engine::RoutineHandle routine;
};

}  // namespace BriskKit::Tasks
