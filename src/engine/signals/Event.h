#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/signals/ASignal.h"
#include "engine/signals/EventBase.h"
#include "engine/signals/ListenerId.h"

namespace engine {

/// A designer-wired event: a field of a component or asset that content fills with calls
/// (`"onClick": [{"target": {"ref": "ads", "component": "…"}, "call": "ShowInterstitial", "args":
/// ["LevelEnd"]}]`) and that code may also listen to at run time. `Invoke` runs the content's calls in
/// list order, then the run-time listeners in the order they were added. Invoking a warm event does
/// not allocate.
///
/// Copying an event copies its content calls only; run-time listeners belong to the instance.
template <class... Args>
class Event : public EventBase {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : EventBase(other) {}
    Event& operator=(const Event& other) {
        EventBase::operator=(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    /// Adds a run-time listener, called by every later invoke until removed. Throws
    /// `std::invalid_argument` for an empty callback.
    ListenerId AddListener(Callback callback) { return Listeners().AddListener(std::move(callback)); }
    /// Adds a listener dropped, uncalled, once `owner` is destroyed.
    ListenerId AddListener(Ref<Object> owner, Callback callback) {
        return Listeners().AddListener(owner, std::move(callback));
    }
    /// Makes the run-time listener list now, for an event that code listens to in play: the first
    /// listener then allocates nothing but what its callable needs.
    void PrepareListeners() { Listeners().PrepareListeners(); }
    /// Removes the run-time listener with `id`; an unknown or empty id does nothing.
    void RemoveListener(ListenerId id) {
        if (listeners_) listeners_->RemoveListener(id);
    }
    /// Removes every run-time listener; the content's calls stay.
    void RemoveAllListeners() {
        if (listeners_) listeners_->RemoveAllListeners();
    }
    /// Run-time listeners an invoke would call now.
    std::size_t ListenerCount() const { return listeners_ ? listeners_->ListenerCount() : 0; }

    /// Runs the content's calls, then the run-time listeners, with `args`.
    void Invoke(Args... args) {
        const void* const arguments[] = {static_cast<const void*>(&args)..., nullptr};
        RunBoundCalls(arguments);
        if (listeners_) listeners_->Dispatch(args...);
    }

private:
    /// Made on the first listener: most events only ever carry content calls.
    ASignalT<Args...>& Listeners() {
        if (!listeners_) listeners_ = std::make_unique<ASignalT<Args...>>();
        return *listeners_;
    }

    std::unique_ptr<ASignalT<Args...>> listeners_;
};

}  // namespace engine
