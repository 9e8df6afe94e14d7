/*
 * Copies an event's bound calls by cloning each one in list order.
 */
#include "engine/signals/EventBase.h"

namespace engine {

EventBase& EventBase::operator=(const EventBase& other) {
    if (this != &other) CopyBoundCalls(other);
    return *this;
}

void EventBase::CopyBoundCalls(const EventBase& other) {
    // Built aside, so a `Clone()` that throws leaves the old calls in place.
    std::vector<std::unique_ptr<BoundCall>> copies;
    copies.reserve(other.boundCalls_.size());
    for (const std::unique_ptr<BoundCall>& call : other.boundCalls_) copies.push_back(call->Clone());
    boundCalls_ = std::move(copies);
}

}  // namespace engine
