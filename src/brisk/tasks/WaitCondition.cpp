/*
 * Passes the queue reference to the polling base and keeps the predicate.
 */
#include "brisk/tasks/WaitCondition.h"

namespace BriskKit::Tasks {

WaitCondition::WaitCondition(std::weak_ptr<TaskQueue> owner, std::function<bool()> isValid)
    : PollingTask(std::move(owner)), isValid(std::move(isValid)) {}

}  // namespace BriskKit::Tasks
