#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A list of callbacks wired to a UI control (a button's click). An invocation calls the listeners
/// registered when it began, even if one of them adds or removes listeners meanwhile.
class UIEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const {
        // A copy, so a listener that clears the list does not destroy itself while it runs.
        const std::vector<std::function<void()>> snapshot = listeners_;
        for (const auto& listener : snapshot) listener();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
