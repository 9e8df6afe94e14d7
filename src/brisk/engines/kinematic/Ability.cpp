/*
 * Registers the untyped ability base and its designer field for content loading, and derives an
 * ability's short name from its class.
 */
#include "brisk/engines/kinematic/Ability.h"

#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/core/patterns/ClassName.h"

ENGINE_REGISTER_TYPE(BriskEngines::BriskCharacters::Ability<>) {
    type.Base<engine::Behaviour>();
    type.Field("abilityActiveAtStart", &BriskEngines::BriskCharacters::Ability<>::abilityActiveAtStart);
}

namespace BriskEngines::BriskCharacters {

// `typeid(*this)` gives the concrete class, as the type is polymorphic. Only the part after the
// last dot is kept: `A.B.Jump` becomes `Jump`, and a name without dots stays whole.
std::string Ability<>::Name() const {
    const std::string full = TarvoTools::Core::DesignPatterns::FullClassName(typeid(*this));
    const std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace BriskEngines::BriskCharacters
