/*
 * Turns a wait into a start stamp, taken before the first poll, and a comparison repeated on each
 * poll.
 */
#include "brisk/tasks/WaitTime.h"

#include "engine/core/Time.h"

namespace BriskKit::Tasks {

WaitTime::WaitTime(std::weak_ptr<TaskQueue> owner, float inDuration)
    : PollingTask(std::move(owner)), duration(inDuration) {}

void WaitTime::OnStarting() { startTime = engine::Time::time(); }

// Started at 10 with duration 2, this is false at 11.9 and true from 12.
bool WaitTime::Ready() { return !(engine::Time::time() < startTime + duration); }

}  // namespace BriskKit::Tasks
