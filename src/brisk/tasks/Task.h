#pragma once
#include <memory>

namespace BriskKit {

class TaskQueue;

/// One step of a `TaskQueue`. A step starts when the queue reaches it and ends exactly when its own
/// kind says so; ending with `startNext` hands control back to the queue.
///
/// A step refers to its queue weakly: what keeps a dropped queue alive is whatever can still advance
/// it (a wait's polling routine, a completion callback handed out by a condition step), each of which
/// holds the queue and its step strongly. A stalled queue that nothing refers to is freed.
class Task : public std::enable_shared_from_this<Task> {
public:
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    /// True from `Start` until `End`.
    bool InProgress() const { return inProgress; }

    /// Begins the step; called by the queue when it reaches it.
    virtual void Start() = 0;
    /// Finishes the step; with `startNext` the queue moves on to the following step.
    virtual void End(bool startNext);

protected:
    explicit Task(std::weak_ptr<TaskQueue> owner) : stack(std::move(owner)) {}

    /// The owning queue, or nullptr once nothing keeps it alive any more.
    std::shared_ptr<TaskQueue> Stack() const { return stack.lock(); }

    std::weak_ptr<TaskQueue> stack;
    bool inProgress = false;
};

}  // namespace BriskKit
