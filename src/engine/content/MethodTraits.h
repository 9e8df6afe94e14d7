#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/content/Method.h"
#include "engine/content/ValueTypeOf.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::methods {

/// How content holds and hands over one argument of a C++ parameter type `P`: by value, read as the
/// content kind of its type. A scene object or component the method takes by pointer is held as a
/// `Ref`, so a bound call never keeps a dangling target; the method receives nullptr once it is gone.
template <class P>
struct Parameter {
    static_assert(!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "a content-callable method takes its arguments by value or by const reference");
    using Stored = std::remove_cvref_t<P>;
    static const Stored& From(const void* argument) { return *static_cast<const Stored*>(argument); }
};

template <class P>
    requires std::is_pointer_v<P> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, SceneObject> ||
                                      std::is_base_of_v<Component, std::remove_pointer_t<P>>)
struct Parameter<P> {
    using Target = std::remove_cv_t<std::remove_pointer_t<P>>;
    using Stored = Ref<Target>;
    static Target* From(const void* argument) { return static_cast<const Stored*>(argument)->Get(); }
};

template <class... P>
struct TypeList {};

/// The parameters of a callable taking the target first (`[](Advertisement& ads, const std::string&
/// placement) { … }`), and that target's type.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class L, class R, class Self, class... P>
struct CallableTraits<R (L::*)(Self, P...) const> {
    using Target = std::remove_cvref_t<Self>;
    using Parameters = TypeList<P...>;
};
template <class L, class R, class Self, class... P>
struct CallableTraits<R (L::*)(Self, P...)> : CallableTraits<R (L::*)(Self, P...) const> {};

/// Builds the method entry: parameter value types and an invoker that casts the target to `T` and
/// passes each argument as its parameter wants. `call(T&, Parameter::From(...)...)`.
template <class T, class... P, class Call>
engine::Method Make(std::string name, TypeList<P...>, Call call) {
    static_assert(sizeof...(P) <= kMaxMethodParameters, "a content-callable method takes at most 8 arguments");
    static_assert(std::is_base_of_v<Object, T>, "only objects, components and assets have callable methods");
    return engine::Method(std::move(name), {&ValueTypeOf<typename Parameter<P>::Stored>()...},
                          [call](Object& target, const void* const* arguments) {
                              [&]<std::size_t... I>(std::index_sequence<I...>) {
                                  call(static_cast<T&>(target), Parameter<P>::From(arguments[I])...);
                              }(std::index_sequence_for<P...>{});
                          });
}

}  // namespace engine::methods
