#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::services {

/// The newest events a local back-end keeps in memory for tests and tools: at most `capacity`, in
/// slots made at construction and reused, so keeping an event allocates nothing once its slot's
/// strings have grown, and a long session's memory stays bounded. When the slots are full the
/// oldest half is dropped.
template <class Event>
class EventMemory {
public:
    explicit EventMemory(std::size_t capacity) : capacity_(capacity) {
        events_.reserve(capacity);
        spare_.resize(capacity);
    }

    /// The slots not in use yet, to give their strings room up front.
    std::vector<Event>& Spares() { return spare_; }

    /// A slot appended as the newest event; it still holds the contents of an earlier event (its
    /// buffers): the caller sets every part.
    Event& Next() {
        if (events_.size() == capacity_) {
            // Moved (buffers and all) to the spares, never copied.
            const std::size_t dropped = capacity_ / 2;
            std::rotate(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(dropped), events_.end());
            for (std::size_t i = 0; i < dropped; ++i) Release();
        }
        events_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        return events_.back();
    }

    /// Forgets every event; their slots become spares.
    void Clear() {
        while (!events_.empty()) Release();
    }

    /// Oldest first.
    const std::vector<Event>& Events() const { return events_; }

private:
    void Release() {
        spare_.push_back(std::move(events_.back()));
        events_.pop_back();
    }

    std::size_t capacity_;
    std::vector<Event> events_;
    std::vector<Event> spare_;
};

}  // namespace engine::services
