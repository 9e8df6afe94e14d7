#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "brisk/tasks/Task.h"
#include "brisk/tasks/TaskCondition.h"
#include "brisk/tasks/TaskDefault.h"
#include "brisk/tasks/WaitCondition.h"
#include "engine/core/SmallBlocks.h"
#include "engine/signals/ASignal.h"

namespace BriskKit {

/// Runs steps strictly one after another. A creator makes a queue with `Create`, adds its steps,
/// calls `Start` and may drop it: the queue advances itself inside the calls that finish its steps
/// (an add, a completion callback, a wait's per-frame poll) and stays alive as long as one of those
/// can still happen. It has no frame loop and no error path; a step that never ends stalls it.
///
/// Adding to an ended queue resumes it inside the add. Main thread only.
class TaskQueue : public std::enable_shared_from_this<TaskQueue> {
public:
    /// A new, empty queue that has not started. Queues live in shared ownership so that their pending
    /// steps can keep them alive after the creator lets go.
    static std::shared_ptr<TaskQueue> Create();

    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    /// Appends a step that runs `task` and ends at once. Throws `std::invalid_argument` for an empty
    /// callable. Each step holds its callable in place, so a capture of any size costs no block of
    /// its own.
    template <class Callable>
    void AddTask(Callable&& task) {
        Add<Tasks::TaskDefault>(std::forward<Callable>(task), "AddTask");
    }
    /// Appends a step that hands itself to `task` and ends when the completion callbacks `task` took
    /// with `Condition()` have all been invoked. Throws `std::invalid_argument` for an empty callable.
    template <class Callable>
    void AddTaskCondition(Callable&& task) {
        Add<Tasks::TaskCondition>(std::forward<Callable>(task), "AddTaskCondition");
    }
    /// Appends a step that waits `duration` seconds of scaled game time (zero or less: no wait).
    void AddWait(float duration);
    /// Appends a step that waits until `isValid` returns true, asking once per frame. Throws
    /// `std::invalid_argument` for an empty predicate.
    template <class Predicate>
    void AddWaitCondition(Predicate&& isValid) {
        Add<Tasks::WaitCondition>(std::forward<Predicate>(isValid), "AddWaitCondition");
    }

    /// Marks the queue started and advances it. Calling it again advances to the next step without
    /// ending the one in progress.
    void Start();
    /// Starts the step after the current one, or, past the last, raises `Ended` and marks the queue
    /// ended. Called by the steps when they finish.
    void Next();
    /// Stops the queue: the step in progress ends without advancing and every step is removed. A
    /// started queue is not meant to be reused afterwards.
    void Destroy();

    /// Raised each time the queue runs past its last step; `ended` is set only after the listeners
    /// return.
    engine::ASignalT<> Ended;

    /// Index of the step most recently started; -1 before the first.
    std::int32_t currentTask() const { return currentTask_; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }
    /// The steps, in order; their list lives in small blocks.
    using TaskList = std::vector<std::shared_ptr<Task>, engine::SmallBlockAllocator<std::shared_ptr<Task>>>;
    const TaskList& tasks() const { return tasks_; }

protected:
    /// Room for the few steps a queue usually holds, made with the queue. Queues are made by `Create`.
    TaskQueue() { tasks_.reserve(4); }

private:
    /// Throws `std::invalid_argument` naming `operation`: its callable is empty.
    [[noreturn]] static void RefuseEmpty(const char* operation);

    /// A new step of this queue, its block and count in small blocks: a level's queues reuse the
    /// blocks of the level before.
    template <class Step, class... Args>
    std::shared_ptr<Task> MakeStep(Args&&... args) {
        return std::allocate_shared<Step>(engine::SmallBlockAllocator<Step>{}, weak_from_this(), std::forward<Args>(args)...);
    }

    /// Appends a `Kind::With` step holding `callable`.
    template <class Kind, class Callable>
    void Add(Callable&& callable, const char* operation) {
        using Held = std::decay_t<Callable>;
        if constexpr (std::is_null_pointer_v<Held>) {
            RefuseEmpty(operation);
        } else {
            // Function pointers and function objects that can be empty are checked; lambdas cannot be.
            if constexpr (std::is_constructible_v<bool, const Held&>)
                if (!static_cast<bool>(callable)) RefuseEmpty(operation);
            Append(MakeStep<typename Kind::template With<Held>>(std::forward<Callable>(callable)));
        }
    }

    void Append(std::shared_ptr<Task> task);
    /// The resume step after each add: an ended queue starts again at the first step not yet run.
    void AutoRestart();

    TaskList tasks_;
    std::int32_t currentTask_ = -1;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace BriskKit
