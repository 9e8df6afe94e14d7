#pragma once
#include <memory>
#include <utility>

#include "brisk/tasks/Task.h"

namespace BriskKit::Tasks {

/// A step that runs its callable and ends at once, so the following step starts inside the same call.
/// The callable is held by the step itself (`With`), so a large capture costs no block of its own.
class TaskDefault : public Task {
public:
    template <class Callable>
    class With;

    void Start() override;

protected:
    using Task::Task;

    /// Runs the step's callable.
    virtual void Run() = 0;
};

/// A `TaskDefault` holding a `Callable` in place.
template <class Callable>
class TaskDefault::With final : public TaskDefault {
public:
    template <class Given>
    With(std::weak_ptr<TaskQueue> owner, Given&& given) : TaskDefault(std::move(owner)), task(std::forward<Given>(given)) {}

private:
    void Run() override { task(); }

    Callable task;
};

}  // namespace BriskKit::Tasks
