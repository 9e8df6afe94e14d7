#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/signals/ListenerId.h"
#include "engine/signals/SignalBase.h"

namespace engine {

/// A signal carrying `Args...`: a list of listeners that `Dispatch` calls in the order they were
/// added. Game code declares one type per signal (`struct OnScoreChange : engine::ASignalT<int> {};`)
/// and reaches its shared instance with `Signals::Get<T>()`; a signal constructed directly is a
/// private one, unknown to the hub.
///
/// During a dispatch, listeners may add and remove listeners and dispatch again: a dispatch calls only
/// the listeners that were there when it began, and none after its removal. Dispatch does not allocate.
template <class... Args>
class ASignalT : public SignalBase {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a listener, called by every later dispatch until removed. Throws `std::invalid_argument`
    /// for an empty callback.
    ListenerId AddListener(Callback callback) { return Add(Handle{}, std::move(callback)); }

    /// Adds a listener bound to `owner`: it is dropped, uncalled, by the first dispatch after the owner
    /// is destroyed. An owner that is already gone adds nothing and gives the empty id.
    ListenerId AddListener(Ref<Object> owner, Callback callback) {
        if (owner.handle().generation != 0 && !owner) {
            RequireCallable(callback);
            return {};
        }
        return Add(owner.handle(), std::move(callback));
    }

    /// Makes the listener list now, so that a first listener added in play allocates nothing but
    /// what its callable needs.
    void PrepareListeners() {
        if (!listeners_) listeners_.emplace();
    }

    /// Removes the listener with `id`; an unknown, removed or empty id does nothing.
    void RemoveListener(ListenerId id) {
        if (!listeners_) return;
        for (Listener& listener : *listeners_)
            if (listener.id == id && !listener.removed) MarkRemoved(listener);
        DropRemovedUnlessDispatching();
    }

    void RemoveAllListeners() override {
        if (!listeners_) return;
        for (Listener& listener : *listeners_) MarkRemoved(listener);
        DropRemovedUnlessDispatching();
    }

    /// Calls every listener with `args`, in the order they were added. An exception thrown by a
    /// listener ends the dispatch and reaches the caller; the signal stays usable.
    void Dispatch(Args... args) {
        if (!listeners_) return;
        const DispatchScope scope(*this);
        const std::size_t present = listeners_->size();
        for (std::size_t i = 0; i < present; ++i) {
            Listener& listener = (*listeners_)[i];  // deque: stays in place while listeners are added
            if (listener.removed) continue;
            if (OwnerGone(listener)) {
                MarkRemoved(listener);
                continue;
            }
            listener.callback(args...);
        }
    }

    /// Listeners a dispatch would call now.
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        if (!listeners_) return count;
        for (const Listener& listener : *listeners_)
            if (!listener.removed && !OwnerGone(listener)) ++count;
        return count;
    }

private:
    struct Listener {
        ListenerId id;
        Handle owner;  ///< generation 0: not bound to an owner
        Callback callback;
        bool removed = false;
    };

    /// Removed listeners stay in place (a removed one may be the one running) until the outermost
    /// dispatch ends.
    class DispatchScope {
    public:
        explicit DispatchScope(ASignalT& signal) : signal_(signal) { ++signal_.dispatchDepth_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        ~DispatchScope() {
            --signal_.dispatchDepth_;
            signal_.DropRemovedUnlessDispatching();
        }

    private:
        ASignalT& signal_;
    };

    static void RequireCallable(const Callback& callback) {
        if (!callback) throw std::invalid_argument("ASignalT::AddListener: the callback is empty");
    }

    ListenerId Add(Handle owner, Callback callback) {
        RequireCallable(callback);
        const ListenerId id = NextListenerId();
        if (!listeners_) listeners_.emplace();
        listeners_->push_back(Listener{id, owner, std::move(callback)});
        return id;
    }

    static bool OwnerGone(const Listener& listener) {
        return listener.owner.generation != 0 && !ObjectTable::Resolve(listener.owner);
    }

    void MarkRemoved(Listener& listener) {
        listener.removed = true;
        hasRemoved_ = true;
    }

    void DropRemovedUnlessDispatching() {
        if (dispatchDepth_ != 0 || !hasRemoved_) return;
        hasRemoved_ = false;
        std::erase_if(*listeners_, [](const Listener& listener) { return listener.removed; });
    }

    /// Made at the first listener: an empty deque already holds its map and a block, and most
    /// signals (a task queue's `Ended`, a state's events) never get one.
    std::optional<std::deque<Listener>> listeners_;
    int dispatchDepth_ = 0;
    bool hasRemoved_ = false;
};

/// A signal without arguments: `struct OnLevelLoadEnd : engine::ASignal {};`.
using ASignal = ASignalT<>;

}  // namespace engine
