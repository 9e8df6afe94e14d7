/*
 * Marks a step finished and, if asked, advances its queue while that lives.
 */
#include "brisk/tasks/Task.h"

#include "brisk/tasks/TaskQueue.h"

namespace BriskKit {

void Task::End(bool startNext) {
    inProgress = false;
    if (!startNext) return;
    if (const std::shared_ptr<TaskQueue> queue = Stack()) queue->Next();
}

}  // namespace BriskKit
