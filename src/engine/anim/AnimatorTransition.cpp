/*
 * Registers the fields of `AnimatorTransition` with the type registry under their member names.
 * Both ends are registered as state names; `AnimatorGraph` holds the same ends as indices into its
 * states.
 */
#include "engine/anim/AnimatorTransition.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::AnimatorTransition) {
    type.Field("from", &engine::AnimatorTransition::from);
    type.Field("to", &engine::AnimatorTransition::to);
    type.Field("conditions", &engine::AnimatorTransition::conditions);
    type.Field("hasExitTime", &engine::AnimatorTransition::hasExitTime);
    type.Field("exitTime", &engine::AnimatorTransition::exitTime);
    type.Field("duration", &engine::AnimatorTransition::duration);
    type.Field("canTransitionToSelf", &engine::AnimatorTransition::canTransitionToSelf);
}
