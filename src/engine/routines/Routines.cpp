/*
 * Holds the one shared scheduler, built on first use, and registers a reset that kills its
 * routines.
 */
#include "engine/routines/Routines.h"

#include "engine/core/Resets.h"

namespace engine {

RoutineScheduler& Routines::Shared() {
    static RoutineScheduler shared;
    return shared;
}

namespace {

const Resets::Registrar reset{"engine.routines", [] { Routines::KillAll(); }, {.before = {"engine.scenes"}}};

}  // namespace

}  // namespace engine
