#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine::routines {

/// The scheduler's two time lines, in seconds since it was created: the sum of the scaled and of the
/// unscaled frame deltas it has been told.
struct Clocks {
    double scaled = 0;
    double unscaled = 0;
};

/// What a suspended routine waits for before the scheduler resumes it.
struct Wait {
    enum class Kind : std::uint8_t { NextFrame, ScaledTime, RealTime, Condition };

    Kind kind = Kind::NextFrame;
    double deadline = 0;                      ///< ScaledTime / RealTime: resume once the clock reaches it.
    bool (*test)(void* condition) = nullptr;  ///< Condition: asks the predicate.
    void* condition = nullptr;                ///< Condition: the predicate, living in the routine's frame.
};

/// State shared by a started routine and every routine it awaits, nested: which of them is suspended
/// innermost (the one to resume) and what it waits for.
struct Chain {
    std::coroutine_handle<> leaf;
    Wait wait;
    const Clocks* clocks = nullptr;
    /// An exception thrown by the waited predicate while the scheduler asked it; it is rethrown inside
    /// the routine, from the `co_await` that waited.
    std::exception_ptr conditionError;
};

}  // namespace engine::routines
