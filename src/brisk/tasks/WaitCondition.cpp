/*
 * Builds the polling step from its owning queue and a predicate, both moved in.
 */
#include "brisk/tasks/WaitCondition.h"

namespace BriskKit::Tasks {

WaitCondition::WaitCondition(std::weak_ptr<TaskQueue> owner, std::function<bool()> inIsValid)
    : PollingTask(std::move(owner)), isValid(std::move(inIsValid)) {}

}  // namespace BriskKit::Tasks
