#include "brisk/tasks/TaskCondition.h"

#include <cstddef>
#include <utility>

#include "brisk/tasks/TaskQueue.h"
#include "engine/core/SmallBlocks.h"

namespace BriskKit::Tasks {

/// Holds the step, its queue and the caller's callback: more than a `std::function` keeps in place,
/// so the function puts it in a block of its own, which this type takes from small blocks. A step
/// handed out every level then reuses the block of the level before.
struct TaskCondition::Completion {
    std::shared_ptr<TaskCondition> step;
    std::shared_ptr<TaskQueue> queue;
    std::function<void()> callback;

    void operator()() const {
        // Copies: the invoked callback object may be destroyed by what it sets off.
        const std::shared_ptr<TaskCondition> keepStep = step;
        const std::shared_ptr<TaskQueue> keepQueue = queue;
        if (callback) callback();
        keepStep->Complete();
    }

    static void* operator new(std::size_t size) { return engine::SmallBlocks::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { engine::SmallBlocks::Free(block, size); }
};

void TaskCondition::Start() {
    const std::shared_ptr<Task> self = shared_from_this();
    const std::shared_ptr<TaskQueue> queue = Stack();
    inProgress = true;
    Run();
}

std::function<void()> TaskCondition::Condition() { return Condition(nullptr); }

std::function<void()> TaskCondition::Condition(std::function<void()> callback) {
    ++conditionToValid;
    return Completion{std::static_pointer_cast<TaskCondition>(shared_from_this()), Stack(), std::move(callback)};
}

void TaskCondition::Complete() {
    --conditionToValid;
    CheckCondition();
}

void TaskCondition::CheckCondition() {
    if (conditionToValid <= 0) End(true);
}

}  // namespace BriskKit::Tasks
