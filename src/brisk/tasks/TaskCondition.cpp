#include "brisk/tasks/TaskCondition.h"

#include <utility>

#include "brisk/tasks/TaskQueue.h"

namespace BriskKit::Tasks {

TaskCondition::TaskCondition(std::weak_ptr<TaskQueue> owner, std::function<void(TaskCondition&)> inTask)
    : Task(std::move(owner)), task(std::move(inTask)) {}

void TaskCondition::Start() {
    const std::shared_ptr<Task> self = shared_from_this();
    const std::shared_ptr<TaskQueue> queue = Stack();
    inProgress = true;
    task(*this);
}

std::function<void()> TaskCondition::Condition() { return Condition(nullptr); }

std::function<void()> TaskCondition::Condition(std::function<void()> callback) {
    ++conditionToValid;
    auto self = std::static_pointer_cast<TaskCondition>(shared_from_this());
    return [self = std::move(self), queue = Stack(), callback = std::move(callback)] {
        // Copies: the invoked callback object may be destroyed by what it sets off.
        const std::shared_ptr<TaskCondition> step = self;
        const std::shared_ptr<TaskQueue> keepAlive = queue;
        if (callback) callback();
        step->Complete();
    };
}

void TaskCondition::Complete() {
    --conditionToValid;
    CheckCondition();
}

void TaskCondition::CheckCondition() {
    if (conditionToValid <= 0) End(true);
}

}  // namespace BriskKit::Tasks
