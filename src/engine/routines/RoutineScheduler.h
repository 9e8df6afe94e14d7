#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineChain.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

/// A callable object that `StartStepper` keeps in the routine's frame as it is.
template <class Step>
concept KeptStep = std::is_class_v<std::remove_cvref_t<Step>> &&
                   !std::is_same_v<std::remove_cvref_t<Step>, std::function<bool()>> &&
                   std::is_invocable_r_v<bool, std::remove_cvref_t<Step>&>;

/// Receives the message of a routine that an exception ended.
using RoutineErrorSink = std::function<void(std::string_view message)>;

/// Runs routines: the first step of each inside `Start`, every later one from `Tick`, at most one step
/// per routine and frame, in the order the routines were started. The game's per-frame segment is the
/// shared scheduler behind `Routines`; tests make their own.
///
/// Single-threaded. `Tick` does not allocate once the slot storage has grown to the number of routines
/// that run at once (it is reserved up front for `expectedRoutines`).
class RoutineScheduler {
public:
    explicit RoutineScheduler(std::size_t expectedRoutines = 64);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    /// Destroys the frames of the routines still pending, without resuming them.
    ~RoutineScheduler();

    /// Takes `routine` over and runs its first step at once, up to its first suspension. With an
    /// `owner`, the routine ends without being resumed once the owner is destroyed; an owner that is
    /// already gone starts nothing. Returns the routine's handle, which is already stale if the
    /// routine ended in its first step (or never started: empty or finished routine, dead owner).
    RoutineHandle Start(Routine routine, Ref<Object> owner = {});

    /// Runs `step` at once and then once per frame until it returns false, for code that is not a
    /// coroutine. Throws `std::invalid_argument` when `step` is empty.
    RoutineHandle StartStepper(std::function<bool()> step, Ref<Object> owner = {});
    /// As above for a callable object, kept in the routine's own frame rather than in a
    /// `std::function` (which allocates for captures past two pointers).
    template <class Step>
        requires KeptStep<Step>
    RoutineHandle StartStepper(Step&& step, Ref<Object> owner = {}) {
        return Start(StepUntilFalse<std::remove_cvref_t<Step>>(std::forward<Step>(step)), owner);
    }

    /// The per-frame pass: advances the clocks by the frame's deltas, then resumes every routine whose
    /// wait is over. Routines started during the pass have had their first step and wait for the next.
    void Tick(double scaledDelta, double unscaledDelta);

    /// Stops a routine and destroys its frame. Does nothing for a stale or empty handle. Called from
    /// inside the running routine itself, the routine is not resumed again and its frame goes once its
    /// current step has reached the next suspension.
    void Kill(RoutineHandle handle);
    /// Kills every routine started with `owner` (also after the owner was destroyed).
    void KillAll(Ref<Object> owner);
    /// Kills every routine (scene resets and shutdown).
    void KillAll();

    /// True while the routine has steps left and was not killed.
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    /// Where messages of routines ended by an exception go; standard error by default.
    void SetErrorSink(RoutineErrorSink sink);

private:
    struct Slot {
        Routine::CoroutineHandle root;
        Handle owner;  ///< generation 0: the routine has no owner.
        std::uint32_t generation = 1;
        bool executing = false;      ///< a step of it is on the call stack
        bool killRequested = false;  ///< killed during its own step; finished once the step returns
    };

    template <class Step>
    static Routine StepUntilFalse(Step step) {
        while (step()) co_await NextFrame{};
    }

    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;
    std::uint32_t AcquireSlot();
    bool IsDue(Slot& slot);
    void Step(std::uint32_t index);
    void Finish(std::uint32_t index);
    void DropEndedFromOrder();
    void Report(const std::exception_ptr& error) const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RoutineHandle> order_;  ///< start order; entries of ended routines go stale
    routines::Clocks clocks_;
    std::size_t running_ = 0;
    bool ticking_ = false;
    RoutineErrorSink errorSink_;
};

}  // namespace engine
