#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>

#include "tarvo-tools/core/patterns/BaseEventBusAction.h"
#include "tarvo-tools/core/patterns/EventBusHandler.h"

namespace TarvoTools::Core::DesignPatterns {

/// The one callback list of an event class: `struct OnStartEvent : EventBusAction<> {};` for callbacks
/// without argument, `EventBusAction<T>` for callbacks taking a `T`.
///
/// Listeners may add and remove listeners and invoke again while an `Invoke` runs: an invoke calls
/// only the subscriptions present when it began and none after their removal. `Invoke` does not
/// allocate.
template <class... Args>
class EventBusAction : public BaseEventBusAction {
public:
    using Handler = EventBusHandler<Args...>;

    /// Subscribes `handler` (again, if it is already subscribed: it then runs once per subscription).
    /// Returns the handler, whose identity `RemoveListener` takes. An empty handler subscribes nothing.
    Handler AddListener(Handler handler) {
        if (handler) subscriptions_.push_back({handler});
        return handler;
    }

    /// Same as `AddListener(Handler(object, method))`.
    template <class C>
    Handler AddListener(C* object, void (C::*method)(Args...)) {
        return AddListener(Handler(object, method));
    }

    /// Removes the most recently added subscription of that same handler, if any.
    void RemoveListener(const Handler& handler) {
        const auto newest = std::find_if(subscriptions_.rbegin(), subscriptions_.rend(), [&](const Subscription& s) {
            return !s.removed && s.handler.SameAs(handler);
        });
        if (newest == subscriptions_.rend()) return;
        newest->removed = true;
        DropRemovedUnlessInvoking();
    }

    template <class C>
    void RemoveListener(C* object, void (C::*method)(Args...)) {
        RemoveListener(Handler(object, method));
    }

    /// Removes every subscription; the action stays registered in its hub.
    void RemoveAllListener() {
        for (Subscription& subscription : subscriptions_) subscription.removed = true;
        DropRemovedUnlessInvoking();
    }

    /// Calls every subscribed handler in subscription order; nothing when there is none. An exception
    /// thrown by a handler ends the invoke and reaches the caller; the action stays usable.
    void Invoke(Args... args) {
        const InvokeScope scope(*this);
        const std::size_t present = subscriptions_.size();
        for (std::size_t i = 0; i < present; ++i) {
            const Subscription& subscription = subscriptions_[i];  // deque: stays in place while listeners are added
            if (!subscription.removed) subscription.handler(args...);
        }
    }

    /// Subscriptions an invoke would call now.
    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(subscriptions_.begin(), subscriptions_.end(), [](const Subscription& s) { return !s.removed; }));
    }

private:
    struct Subscription {
        Handler handler;
        bool removed = false;
    };

    /// Removed subscriptions stay in place (one may be running) until the outermost invoke ends.
    class InvokeScope {
    public:
        explicit InvokeScope(EventBusAction& action) : action_(action) { ++action_.invokeDepth_; }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;
        ~InvokeScope() {
            --action_.invokeDepth_;
            action_.DropRemovedUnlessInvoking();
        }

    private:
        EventBusAction& action_;
    };

    void DropRemovedUnlessInvoking() {
        if (invokeDepth_ == 0) std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed; });
    }

    std::deque<Subscription> subscriptions_;
    int invokeDepth_ = 0;
};

}  // namespace TarvoTools::Core::DesignPatterns
