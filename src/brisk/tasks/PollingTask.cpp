/*
 * Drives a wait with a routine stepper, where Poll answers true to be called again and false to
 * stop.
 */
#include "brisk/tasks/PollingTask.h"

#include "brisk/tasks/TaskQueue.h"
#include "engine/routines/Routines.h"

namespace BriskKit::Tasks {

void PollingTask::Start() {
    inProgress = true;
    OnStarting();
    auto self = std::static_pointer_cast<PollingTask>(shared_from_this());
    routine = engine::Routines::StartStepper([self = std::move(self), queue = Stack()] { return self->Poll(); });
}

bool PollingTask::Poll() {
    // A step ended from elsewhere stops here, without advancing the queue a second time.
    if (!inProgress) return false;
    if (!Ready()) return true;
    End(true);
    return false;
}

void PollingTask::End(bool startNext) {
    inProgress = false;
    engine::Routines::Kill(routine);
    Task::End(startNext);
}

}  // namespace BriskKit::Tasks
