#pragma once
#include <functional>

#include "brisk/tasks/Task.h"

namespace BriskKit::Tasks {

/// A step that runs its callable and ends at once, so the following step starts inside the same call.
class TaskDefault final : public Task {
public:
    TaskDefault(std::weak_ptr<TaskQueue> owner, std::function<void()> task);

    void Start() override;

private:
    std::function<void()> task;
};

}  // namespace BriskKit::Tasks
