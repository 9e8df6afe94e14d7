#pragma once
#include "engine/content/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace TarvoTools::Menus::Skins {

/// The designer fields every skin target kind shares; call it from the kind's registration.
template <class Kind>
void DescribeSkinnableObjectTo(engine::TypeBuilder<Kind>& type) {
    type.template Base<engine::Behaviour>();
    type.Field("skinnableObject", &Kind::skinnableObject);
    type.Field("toObject", &Kind::toObject);
}

}  // namespace TarvoTools::Menus::Skins
