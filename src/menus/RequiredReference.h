#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Menus {

/// The target of the designer reference `field` of `owner` ("Background.iconRectTransform"), or
/// nullptr after an error naming the field and the object, so a scene that misses a reference loses
/// that effect instead of crashing.
template <class T>
T* RequiredReference(const engine::Ref<T>& reference, const engine::Component& owner, std::string_view field) {
    T* target = reference.Get();
    if (!target)
        engine::Log::Error(engine::Log::Format("{0} on \"{1}\": the reference is not set", field, owner.sceneObject().name()));
    return target;
}

}  // namespace Menus
