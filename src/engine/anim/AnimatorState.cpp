/*
 * Registers the fields of `AnimatorState` with the type registry under their member names. The two
 * parameter fields are registered as plain names, which `AnimatorGraph` holds as indices.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::AnimatorState) {
    type.Field("name", &engine::AnimatorState::name);
    type.Field("length", &engine::AnimatorState::length);
    type.Field("loop", &engine::AnimatorState::loop);
    type.Field("speed", &engine::AnimatorState::speed);
    type.Field("speedParameter", &engine::AnimatorState::speedParameter);
    type.Field("cycleOffset", &engine::AnimatorState::cycleOffset);
    type.Field("cycleOffsetParameter", &engine::AnimatorState::cycleOffsetParameter);
}
