#pragma once
#include <cstdint>

namespace engine {

/// Names one listener added to a signal, for `RemoveListener`. Ids are unique across all signals, so
/// an id given to the wrong signal removes nothing.
struct ListenerId {
    std::uint64_t value = 0;  ///< 0: no listener.

    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

}  // namespace engine
