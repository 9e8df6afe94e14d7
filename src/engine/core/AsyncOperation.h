#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A scene load or unload in flight. The caller polls `isDone` once per frame or adds a completion
/// callback; both are settled during the frame in which the operation completes.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    /// 0 until done, then 1.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    /// Empty on success; what went wrong otherwise (the operation is still done).
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    /// Runs `callback` on completion (at once if already done).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete(std::string error);

    bool done_ = false;
    std::string error_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
