#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace TarvoTools::TouchInput {

/// A list of callbacks invoked in subscription order. Subscribing returns a token that removes the
/// same callback again. Callbacks may subscribe or unsubscribe while the event is being raised:
/// a callback added then is first called at the next raise, one removed then is not called again.
template <class... Args>
class TouchEvent {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::size_t;

    /// Room for the few listeners a touch event has at once (the pusher's, a menu's), made with the
    /// event at start-up: a menu subscribing in play then finds it there.
    static constexpr std::size_t ReservedListeners = 8;

    TouchEvent() { entries_.reserve(ReservedListeners); }

    Token Add(Callback callback) {
        entries_.push_back({++lastToken_, std::move(callback)});
        return lastToken_;
    }

    /// Removes the callback of `token`; an unknown or already removed token is ignored.
    void Remove(Token token) {
        auto found = std::find_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
        if (found == entries_.end()) return;
        if (raising_ > 0) {
            found->callback = nullptr;  // compacted once the raise is over
            hasHoles_ = true;
        } else {
            entries_.erase(found);
        }
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.callback != nullptr; }));
    }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (entries_[i].callback) entries_[i].callback(args...);
        if (--raising_ == 0 && hasHoles_) {
            std::erase_if(entries_, [](const Entry& e) { return e.callback == nullptr; });
            hasHoles_ = false;
        }
    }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    std::vector<Entry> entries_;
    /// Shared by every event of this signature, so a stale token never names another's callback.
    static inline Token lastToken_ = 0;
    int raising_ = 0;
    bool hasHoles_ = false;
};

}  // namespace TarvoTools::TouchInput
