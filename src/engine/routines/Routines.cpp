/*
 * Creates the shared scheduler on the first call to `Shared` and hands out that same instance
 * afterwards.
 */
#include "engine/routines/Routines.h"

namespace engine {

RoutineScheduler& Routines::Shared() {
    static RoutineScheduler shared;
    return shared;
}

}  // namespace engine
