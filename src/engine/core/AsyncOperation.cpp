/*
 * Holds completion callbacks until the operation finishes, then runs each once.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done_)
        callback();
    else
        callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete(std::string error) {
    // Set first, so a callback that calls OnCompleted again runs at once.
    done_ = true;
    error_ = std::move(error);
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace engine
