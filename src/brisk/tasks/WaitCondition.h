#pragma once
#include <functional>

#include "brisk/tasks/PollingTask.h"

namespace BriskKit::Tasks {

/// A step that ends on the first poll at which `isValid` returns true; a predicate that is already
/// true ends it inside `Start`.
class WaitCondition final : public PollingTask {
public:
    WaitCondition(std::weak_ptr<TaskQueue> owner, std::function<bool()> isValid);

private:
    bool Ready() override { return isValid(); }

    std::function<bool()> isValid;
};

}  // namespace BriskKit::Tasks
