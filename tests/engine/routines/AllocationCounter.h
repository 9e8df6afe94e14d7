#pragma once
#include <cstddef>

namespace engine::testing {

/// Calls of the global `operator new` so far in this test binary.
std::size_t AllocationCount();

/// False when another replacement of `operator new` in the binary took precedence over the counting
/// one, so that counts mean nothing; tests relying on them skip themselves then.
bool AllocationCountingActive();

}  // namespace engine::testing
