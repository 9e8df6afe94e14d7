/*
 * Registers a condition's fields, giving each test mode a text name equal to its enumerator; a
 * mode added to the enum needs an entry here and in the graph's ModeName.
 */
#include "engine/anim/AnimatorCondition.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::AnimatorCondition) {
    using Mode = engine::AnimatorConditionMode;
    type.Field("parameter", &engine::AnimatorCondition::parameter);
    type.Enum("mode", &engine::AnimatorCondition::mode,
              {{"IsTrue", Mode::IsTrue},
               {"IsFalse", Mode::IsFalse},
               {"Greater", Mode::Greater},
               {"Less", Mode::Less},
               {"Equals", Mode::Equals},
               {"NotEquals", Mode::NotEquals}});
    type.Field("threshold", &engine::AnimatorCondition::threshold);
}
