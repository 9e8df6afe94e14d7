#pragma once
#include <cstdint>

namespace engine {

/// Names one started routine of a scheduler. The generation makes a handle go stale once its routine
/// has ended, so keeping an old handle around can never stop a routine started later in the same slot.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a routine: the handle of "no routine".

    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
