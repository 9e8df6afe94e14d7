#include "brisk/tasks/TaskDefault.h"

namespace BriskKit::Tasks {

void TaskDefault::Start() {
    // The callable may destroy the queue, and with it this step: hold both for the rest of the call.
    const std::shared_ptr<Task> self = shared_from_this();
    const std::shared_ptr<TaskQueue> queue = Stack();
    inProgress = true;
    Run();
    End(true);
}

}  // namespace BriskKit::Tasks
