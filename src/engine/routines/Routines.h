#pragma once
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

/// The game's per-frame routine segment: one shared `RoutineScheduler`, reached statically. The main
/// loop calls `Tick` once per frame, after the components' updates. See `RoutineScheduler` for the
/// meaning of each call.
class Routines {
public:
    Routines() = delete;

    /// The shared scheduler itself.
    static RoutineScheduler& Shared();

    static RoutineHandle Start(Routine routine, Ref<Object> owner = {}) {
        return Shared().Start(std::move(routine), owner);
    }
    static RoutineHandle StartStepper(std::function<bool()> step, Ref<Object> owner = {}) {
        return Shared().StartStepper(std::move(step), owner);
    }
    template <class Step>
        requires KeptStep<Step>
    static RoutineHandle StartStepper(Step&& step, Ref<Object> owner = {}) {
        return Shared().StartStepper(std::forward<Step>(step), owner);
    }
    static void Tick(double scaledDelta, double unscaledDelta) { Shared().Tick(scaledDelta, unscaledDelta); }
    static void Kill(RoutineHandle handle) { Shared().Kill(handle); }
    static void KillAll(Ref<Object> owner) { Shared().KillAll(owner); }
    static void KillAll() { Shared().KillAll(); }
    static bool IsRunning(RoutineHandle handle) { return Shared().IsRunning(handle); }
    static std::size_t RunningCount() { return Shared().RunningCount(); }
};

}  // namespace engine
