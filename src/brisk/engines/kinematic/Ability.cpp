/*
 * Registers the untyped ability base with its designer field, and derives an ability's short name
 * from its registered type name.
 */
#include "brisk/engines/kinematic/Ability.h"

#include <string_view>

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskCharacters::Ability<>) {
    type.Base<engine::Behaviour>();
    type.Field("abilityActiveAtStart", &BriskEngines::BriskCharacters::Ability<>::abilityActiveAtStart);
}

namespace BriskEngines::BriskCharacters {

std::string Ability<>::Name() const {
    const std::string full = engine::TypeRegistry::NameOf(typeid(*this));
    // Cuts after the last "::", so "A::B::Jump" gives "Jump".
    const std::size_t scope = full.rfind("::");
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace BriskEngines::BriskCharacters
