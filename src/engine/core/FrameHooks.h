#pragma once
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/FrameHookSet.h"

namespace engine {

/// The frame hooks `T` overrides, itself or through a base below `Component`: the pointer to a member
/// names the class of the closest declaration, so it is `Component`'s exactly when nobody between
/// `Component` and `T` declared the hook again.
template <class T>
consteval FrameHookSet FrameHooksOf() {
    static_assert(std::is_base_of_v<Component, T>, "frame hooks belong to components");
    using Hook = void (Component::*)();
    FrameHookSet hooks;
    if (!std::is_same_v<decltype(&T::Start), Hook>) hooks = hooks.With(FrameHook::Start);
    if (!std::is_same_v<decltype(&T::Update), Hook>) hooks = hooks.With(FrameHook::Update);
    if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks = hooks.With(FrameHook::FixedUpdate);
    if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks = hooks.With(FrameHook::LateUpdate);
    return hooks;
}

/// The frame hooks of each registered component type, filled as types are registered (content's type
/// registry does it) and read by the lifecycle when a component is first enabled.
class FrameHookTable {
public:
    static void Register(std::type_index type, FrameHookSet hooks);
    /// The hooks of the component's dynamic type; every hook when that type was never registered, so a
    /// component declared only in code is never skipped.
    static FrameHookSet Of(const Component& component);
};

}  // namespace engine
