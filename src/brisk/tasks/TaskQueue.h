#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "brisk/tasks/Task.h"
#include "brisk/tasks/TaskCondition.h"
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
    /// callable.
    void AddTask(std::function<void()> task);
    /// Appends a step that hands itself to `task` and ends when the completion callbacks `task` took
    /// with `Condition()` have all been invoked. Throws `std::invalid_argument` for an empty callable.
    void AddTaskCondition(std::function<void(Tasks::TaskCondition&)> task);
    /// Appends a step that waits `duration` seconds of scaled game time (zero or less: no wait).
    void AddWait(float duration);
    /// Appends a step that waits until `isValid` returns true, asking once per frame. Throws
    /// `std::invalid_argument` for an empty predicate.
    void AddWaitCondition(std::function<bool()> isValid);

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

    void Append(std::shared_ptr<Task> task);
    /// The resume step after each add: an ended queue starts again at the first step not yet run.
    void AutoRestart();

    TaskList tasks_;
    std::int32_t currentTask_ = -1;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace BriskKit
