#include "brisk/tasks/TaskQueue.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "brisk/tasks/WaitTime.h"
#include "engine/core/SmallBlocks.h"

namespace BriskKit {

std::shared_ptr<TaskQueue> TaskQueue::Create() {
    // The queue and its shared count in one small block.
    struct Made final : TaskQueue {};
    return std::allocate_shared<Made>(engine::SmallBlockAllocator<Made>{});
}

void TaskQueue::RefuseEmpty(const char* operation) {
    throw std::invalid_argument(std::string("TaskQueue::") + operation + ": the callable is empty");
}

void TaskQueue::AddWait(float duration) { Append(MakeStep<Tasks::WaitTime>(duration)); }

void TaskQueue::Append(std::shared_ptr<Task> task) {
    tasks_.push_back(std::move(task));
    AutoRestart();
}

void TaskQueue::AutoRestart() {
    if (!started_ || !ended_) return;
    // Cleared before Next, so that an add made by the resumed step does not advance the queue a
    // second time.
    ended_ = false;
    Next();
}

void TaskQueue::Start() {
    started_ = true;
    Next();
}

void TaskQueue::Next() {
    // The index stays on the last step after the end: with two steps run it is 1, so a third one
    // starts at 2.
    const std::int32_t next = currentTask_ + 1;
    if (next < static_cast<std::int32_t>(tasks_.size())) {
        currentTask_ = next;
        // The list may grow while the step runs; hold the step itself, not a reference into the list.
        const std::shared_ptr<Task> task = tasks_[static_cast<std::size_t>(next)];
        task->Start();
        return;
    }
    Ended.Dispatch();
    ended_ = true;
}

void TaskQueue::Destroy() {
    if (currentTask_ >= 0 && currentTask_ < static_cast<std::int32_t>(tasks_.size())) {
        const std::shared_ptr<Task> task = tasks_[static_cast<std::size_t>(currentTask_)];
        if (task->InProgress()) task->End(false);
    }
    tasks_.clear();
}

}  // namespace BriskKit
