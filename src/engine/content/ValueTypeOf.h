/*
 * Builds the table of function pointers through which content code handles a C++ field type it
 * knows only as void*. ValueTypeOf is the way in: its first call for a type runs Make, which picks
 * the kind by compile-time tests, fills in the accessors that kind needs and ends with create,
 * destroy and copy. Lists and events go back into ValueTypeOf for their element and argument types
 * and keep the addresses of the results. Enumerations go through MakeEnum instead, because their
 * names can't be deduced from the type.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/ValueType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/signals/Event.h"

namespace engine {
namespace valuetypes {

template <class V> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
/// Events, and the named event types game code derives from them (`struct OnSwitchEvent : Event<bool> {};`).
template <class... Args> std::true_type IsEventPointer(const Event<Args...>*);
// The variadic overload is the worst possible match, so it is chosen only for types that don't
// derive from an Event. Both overloads serve decltype alone and need no body.
std::false_type IsEventPointer(...);
// Nothing runs here: the null pointer only lets overload resolution deduce Args through the base
// class, so OnSwitchEvent matches as Event<bool>.
template <class V> struct IsEvent : decltype(IsEventPointer(static_cast<V*>(nullptr))) {};
template <class V> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

/// The integer type an integer or enumeration is stored as.
template <class V, bool = std::is_enum_v<V>>
struct Stored {
    using Type = V;
};
// A separate specialisation, so that underlying_type_t is never named for a plain integer, which
// has none.
template <class V>
struct Stored<V, true> {
    using Type = std::underlying_type_t<V>;
};

// Copy assigns, so its destination must already be a live value from create. Each created value
// goes back to the destroy of the same ValueType.
template <class V>
void SetLifetime(ValueType& type) {
    // The parentheses value-initialise, so a number or pointer starts at zero instead of an
    // indeterminate value.
    type.create = [] { return static_cast<void*>(new V()); };
    type.destroy = [](void* value) { delete static_cast<V*>(value); };
    type.copy = [](void* to, const void* from) { *static_cast<V*>(to) = *static_cast<const V*>(from); };
}

/// Integers and enumerations alike are reached through 64-bit integers.
template <class V>
void SetIntegerAccess(ValueType& type) {
    using Integer = typename Stored<V>::Type;
    type.minimum = static_cast<std::int64_t>(std::numeric_limits<Integer>::min());
    // Only a 64-bit unsigned type has more than 63 digits. Its maximum would become -1 as a signed
    // integer, below the minimum of 0, so the range stops at the largest signed value.
    if constexpr (std::numeric_limits<Integer>::digits > 63)
        type.maximum = std::numeric_limits<std::int64_t>::max();
    else
        type.maximum = static_cast<std::int64_t>(std::numeric_limits<Integer>::max());
    type.readInteger = [](const void* value) { return static_cast<std::int64_t>(*static_cast<const V*>(value)); };
    // The cast narrows silently, so callers must first hold the integer to minimum..maximum: 300
    // written to a std::uint8_t is stored as 44.
    type.writeInteger = [](void* value, std::int64_t integer) { *static_cast<V*>(value) = static_cast<V>(integer); };
}

/// References of every kind read and write through `Object*`; a write checks the target type.
template <class V, class Target>
void SetObjectAccess(ValueType& type) {
    type.target = typeid(Target);
    if constexpr (std::is_pointer_v<V>) {
        type.readObject = [](const void* value) -> Object* {
            // A field may be declared as a pointer to const, while Object* is not const, so the
            // qualifier is cast away here.
            return const_cast<Target*>(*static_cast<const V*>(value));
        };
        type.writeObject = [](void* value, Object* object) {
            auto* target = dynamic_cast<Target*>(object);
            // The cast yields nullptr both for a null object and for a wrong type. Only the second
            // is a failure, and it leaves the old reference in place.
            if (object && !target) return false;
            *static_cast<V*>(value) = target;
            return true;
        };
    } else {
        type.readObject = [](const void* value) -> Object* { return static_cast<const V*>(value)->Get(); };
        type.writeObject = [](void* value, Object* object) {
            auto* target = dynamic_cast<Target*>(object);
            if (object && !target) return false;
            *static_cast<V*>(value) = V(target);
            return true;
        };
    }
}

// Leaves create, destroy and copy unset; Make adds them to the result.
template <class V>
ValueType MakeReference() {
    ValueType type;
    if constexpr (std::is_pointer_v<V>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<V>>;
        static_assert(std::is_base_of_v<Asset, Target>,
                      "a raw pointer field must point to a settings asset; use Ref<T> for scene objects and components");
        type.kind = ValueKind::AssetRef;
        SetObjectAccess<V, Target>(type);
    } else {
        using Target = typename IsRef<V>::Target;
        static_assert(std::is_same_v<Target, SceneObject> || std::is_base_of_v<Component, Target> ||
                          std::is_base_of_v<Asset, Target>,
                      "Ref<T> fields need T to be SceneObject, a component or an asset");
        // The assertion above leaves assets as the only case for the last branch.
        type.kind = std::is_same_v<Target, SceneObject>       ? ValueKind::ObjectRef
                    : std::is_base_of_v<Component, Target> ? ValueKind::ComponentRef
                                                           : ValueKind::AssetRef;
        SetObjectAccess<V, Target>(type);
    }
    return type;
}

// Declared ahead because ValueTypeOf calls it, while its definition calls ValueTypeOf for list
// elements and event arguments.
template <class V>
ValueType Make();


// Keeps the address of `element`, which must therefore outlive the result; the statics in
// ValueTypeOf do.
template <class V>
ValueType MakeList(const ValueType& element) {
    ValueType type;
    type.kind = ValueKind::List;
    type.element = &element;
    type.size = [](const void* list) { return static_cast<const V*>(list)->size(); };
    type.resize = [](void* list, std::size_t count) { static_cast<V*>(list)->resize(count); };
    // The index must be below size(), and the pointer is good only until a resize moves the
    // elements.
    type.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<V*>(list))[index]; };
    SetLifetime<V>(type);
    return type;
}

template <class E>
ValueType MakeEnum(std::initializer_list<std::pair<std::string_view, E>> values) {
    ValueType type;
    type.kind = ValueKind::Enum;
    SetIntegerAccess<E>(type);
    SetLifetime<E>(type);
    // Values are widened the same way as in readInteger, so the two can be compared directly.
    for (const auto& [name, value] : values)
        type.enumValues.push_back({std::string(name), static_cast<std::int64_t>(value)});
    return type;
}

}  // namespace valuetypes

/// The value type of a C++ field type, built on first use and kept for the run. Enumerations are not
/// deduced here: they need their names (`TypeBuilder::Enum`).
template <class V>
const ValueType& ValueTypeOf() {
    // A function-local static is initialised once, even with several threads, and its address
    // never changes, so other value types can point to it.
    static const ValueType type = valuetypes::Make<V>();
    return type;
}

namespace valuetypes {

/// The value types an event passes to the calls that take its arguments.
template <class... Args>
std::vector<const ValueType*> EventArguments(Event<Args...>*) {
    // Qualifiers and references are stripped, so a `const std::string&` argument shares the entry
    // of a std::string field. The order is that of the event's parameters.
    return {&ValueTypeOf<std::remove_cvref_t<Args>>()...};
}

template <class V>
ValueType Make() {
    static_assert(!std::is_enum_v<V>, "register enumeration fields with type.Enum(name, member, {{\"Name\", value}, ...})");
    // Its elements are packed bits without an address, so the list's `at` could not return a
    // pointer to one.
    static_assert(!std::is_same_v<V, std::vector<bool>>, "std::vector<bool> can't be a field; use std::vector<int>");
    ValueType type;
    // Must come before the integral test, which bool would pass too.
    if constexpr (std::is_same_v<V, bool>) {
        type.kind = ValueKind::Bool;
    } else if constexpr (std::is_integral_v<V>) {
        type.kind = ValueKind::Integer;
        SetIntegerAccess<V>(type);
    } else if constexpr (std::is_same_v<V, float>) {
        type.kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<V, double>) {
        type.kind = ValueKind::Double;
    } else if constexpr (std::is_same_v<V, std::string>) {
        type.kind = ValueKind::String;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        type.kind = ValueKind::Vector2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        type.kind = ValueKind::Vector3;
    } else if constexpr (std::is_same_v<V, Vector4>) {
        type.kind = ValueKind::Vector4;
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        type.kind = ValueKind::Quaternion;
    } else if constexpr (std::is_same_v<V, Color>) {
        type.kind = ValueKind::Color;
    } else if constexpr (std::is_same_v<V, TemplateRef>) {
        type.kind = ValueKind::TemplateRef;
    } else if constexpr (std::is_pointer_v<V> || IsRef<V>::value) {
        type = MakeReference<V>();
    } else if constexpr (IsVector<V>::value) {
        // Returns at once, since MakeList has already set the lifetime functions.
        return MakeList<V>(ValueTypeOf<typename V::value_type>());
    } else if constexpr (IsEvent<V>::value) {
        type.kind = ValueKind::Event;
        type.eventArguments = EventArguments(static_cast<V*>(nullptr));
        // Casting to V first lets the compiler adjust the address if the EventBase part doesn't
        // lie at the start of V.
        type.asEvent = [](void* value) -> EventBase* { return static_cast<V*>(value); };
    } else {
        static_assert(std::is_class_v<V> && std::is_default_constructible_v<V> && std::is_copy_assignable_v<V>,
                      "a field type must be a known value, a reference, a list or a registered "
                      "default-constructible, copyable struct");
        // Only the type id is kept and the struct's fields aren't visited, so a struct holding a
        // list of itself doesn't recurse.
        type.kind = ValueKind::Struct;
        type.target = typeid(V);
    }
    SetLifetime<V>(type);
    return type;
}

}  // namespace valuetypes
}  // namespace engine
