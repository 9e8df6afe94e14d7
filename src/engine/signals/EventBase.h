#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/signals/BoundCall.h"

namespace engine {

/// What every `Event<Args...>` has in common: the calls content bound to it. Copying an event copies
/// these (run-time listeners are not part of a copy), which is how a copied template keeps its wiring.
class EventBase {
public:
    std::size_t boundCallCount() const { return boundCalls_.size(); }
    BoundCall& boundCall(std::size_t index) { return *boundCalls_[index]; }
    const BoundCall& boundCall(std::size_t index) const { return *boundCalls_[index]; }
    /// Replaces the bound calls (content loading).
    void SetBoundCalls(std::vector<std::unique_ptr<BoundCall>> calls) { boundCalls_ = std::move(calls); }

protected:
    EventBase() = default;
    EventBase(const EventBase& other) { CopyBoundCalls(other); }
    EventBase& operator=(const EventBase& other);
    EventBase(EventBase&&) noexcept = default;
    EventBase& operator=(EventBase&&) noexcept = default;
    ~EventBase() = default;

    /// Runs every bound call in list order. A call may add or remove bound calls of this event only
    /// through a copy; the list itself is not changed while it runs.
    void RunBoundCalls(const void* const* eventArguments) {
        for (const std::unique_ptr<BoundCall>& call : boundCalls_) call->Run(eventArguments);
    }

private:
    void CopyBoundCalls(const EventBase& other);

    std::vector<std::unique_ptr<BoundCall>> boundCalls_;
};

}  // namespace engine
