#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "brisk/tasks/Task.h"

namespace BriskKit::Tasks {

/// A step that waits for asynchronous operations: its callable takes one completion callback per
/// operation with `Condition()`, and the step ends when every callback taken has been invoked.
///
/// Each callback is meant to be invoked once; every invocation that leaves the outstanding count at
/// zero or below ends the step again and advances the queue once more. A callback keeps its step and
/// queue alive until it is destroyed.
class TaskCondition : public Task {
public:
    /// A `TaskCondition` holding its callable in place.
    template <class Callable>
    class With;

    void Start() override;

    /// A new completion callback; the step cannot end before it has been invoked.
    std::function<void()> Condition();
    /// As `Condition()`, but the callback first invokes `callback` (which may be empty).
    std::function<void()> Condition(std::function<void()> callback);
    /// Ends the step if no completion callback is outstanding: for a callable that may end up taking
    /// none.
    void CheckCondition();

    /// Completion callbacks taken and not yet invoked.
    std::int32_t ConditionToValid() const { return conditionToValid; }

protected:
    using Task::Task;

    /// Runs the step's callable with the step.
    virtual void Run() = 0;

private:
    /// The callback `Condition` hands out; its block comes from small blocks.
    struct Completion;

    void Complete();

    std::int32_t conditionToValid = 0;
};

template <class Callable>
class TaskCondition::With final : public TaskCondition {
public:
    template <class Given>
    With(std::weak_ptr<TaskQueue> owner, Given&& given) : TaskCondition(std::move(owner)), task(std::forward<Given>(given)) {}

private:
    void Run() override { task(*this); }

    Callable task;
};

}  // namespace BriskKit::Tasks
