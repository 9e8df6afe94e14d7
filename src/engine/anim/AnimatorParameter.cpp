/*
 * Turns parameter types into their printable names and registers the fields of
 * `AnimatorParameter`, with its type as an enum. The registered enum names repeat the strings that
 * `ToString` returns, so a new type has to be added in both lists.
 */
#include "engine/anim/AnimatorParameter.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AnimatorParameter) {
    using Type = engine::AnimatorParameterType;
    type.Field("name", &engine::AnimatorParameter::name);
    type.Enum("type", &engine::AnimatorParameter::type,
              {{"Float", Type::Float}, {"Int", Type::Int}, {"Bool", Type::Bool}, {"Trigger", Type::Trigger}});
    type.Field("defaultFloat", &engine::AnimatorParameter::defaultFloat);
    type.Field("defaultInt", &engine::AnimatorParameter::defaultInt);
    type.Field("defaultBool", &engine::AnimatorParameter::defaultBool);
}
