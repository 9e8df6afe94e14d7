#pragma once
#include <memory>
#include <utility>

#include "brisk/tasks/PollingTask.h"

namespace BriskKit::Tasks {

/// A step that ends on the first poll at which `isValid` returns true; a predicate that is already
/// true ends it inside `Start`.
class WaitCondition : public PollingTask {
public:
    /// A `WaitCondition` holding its predicate in place.
    template <class Predicate>
    class With;

protected:
    using PollingTask::PollingTask;
};

template <class Predicate>
class WaitCondition::With final : public WaitCondition {
public:
    template <class Given>
    With(std::weak_ptr<TaskQueue> owner, Given&& given) : WaitCondition(std::move(owner)), isValid(std::forward<Given>(given)) {}

private:
    bool Ready() override { return static_cast<bool>(isValid()); }

    Predicate isValid;
};

}  // namespace BriskKit::Tasks
