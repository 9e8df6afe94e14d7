#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/MethodTraits.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueTypeOf.h"

namespace engine {

/// Fills the field table of type `T` inside an `ENGINE_REGISTER_TYPE` body. Members may belong to `T`
/// or to any of its bases; the field kind comes from the member's C++ type.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Inherits the fields `B` registers (a field declared again here replaces the base's).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs B to be a base of the type");
        info_.SetBase(typeid(B), [](void* owner) -> void* { return static_cast<B*>(static_cast<T*>(owner)); });
        return *this;
    }

    /// A member field.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        info_.AddField(engine::Field(std::move(name), ValueTypeOf<V>(), MemberAddress(member)));
        return *this;
    }

    /// A numeric member content must give within `bounds` (every component, for a vector): a value
    /// outside is reported where it was read and clamped, so that what it drives stays bounded.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member, ValueBounds bounds) {
        Field(std::move(name), member);
        return Within<V>(bounds);
    }

    /// A property reached through a getter and a setter (a setter with side effects, such as
    /// `Behaviour::SetEnabled`, runs on every load and copy).
    template <class C, class G, class S>
    TypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "the property must belong to the type or one of its bases");
        using V = std::remove_cvref_t<G>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "the getter and the setter must take the same type");
        info_.AddField(engine::Field(
            std::move(name), ValueTypeOf<V>(),
            [getter](const void* owner, void* value) {
                *static_cast<V*>(value) = (static_cast<const T*>(owner)->*getter)();
            },
            [setter](void* owner, const void* value) { (static_cast<T*>(owner)->*setter)(*static_cast<const V*>(value)); }));
        return *this;
    }

    /// A numeric property content must give within `bounds`, as the bounded `Field`.
    template <class C, class G, class S>
    TypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S), ValueBounds bounds) {
        Property(std::move(name), getter, setter);
        return Within<std::remove_cvref_t<G>>(bounds);
    }

    /// A property whose content form is another kind than its member: `get(const T&)` answers the
    /// value content writes, `set(T&, value)` takes it in (`BriskKit::AddRangeField` writes a range as
    /// [min, max] this way).
    template <class G, class S>
        requires(std::is_invocable_v<const G&, const T&> && !std::is_member_function_pointer_v<G>)
    TypeBuilder& Property(std::string name, G get, S set) {
        using V = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;
        static_assert(std::is_invocable_v<const S&, T&, const V&>, "the setter must take the type and the getter's value");
        info_.AddField(engine::Field(
            std::move(name), ValueTypeOf<V>(),
            [get](const void* owner, void* value) { *static_cast<V*>(value) = get(*static_cast<const T*>(owner)); },
            [set](void* owner, const void* value) { set(*static_cast<T*>(owner), *static_cast<const V*>(value)); }));
        return *this;
    }

    /// An enumeration field, written in content by the names given here.
    template <class C, class E>
    TypeBuilder& Enum(std::string name, E C::*member,
                      std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> values) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        static_assert(std::is_enum_v<E>, "Enum() takes an enumeration member");
        auto type = std::make_shared<const ValueType>(valuetypes::MakeEnum<E>(values));
        engine::Field field(std::move(name), *type, MemberAddress(member));
        field.Own(type);
        info_.AddField(std::move(field));
        return *this;
    }

    /// A list of enumeration values, each written by name.
    template <class C, class E>
    TypeBuilder& Enum(std::string name, std::vector<E> C::*member,
                      std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> values) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        static_assert(std::is_enum_v<E>, "Enum() takes a list of enumeration values");
        auto element = std::make_shared<const ValueType>(valuetypes::MakeEnum<E>(values));
        auto list = std::make_shared<const ValueType>(valuetypes::MakeList<std::vector<E>>(*element));
        engine::Field field(std::move(name), *list, MemberAddress(member));
        field.Own(element);
        field.Own(list);
        info_.AddField(std::move(field));
        return *this;
    }

    /// A method content may call from an event, by name. Overloads share a name and differ in the count
    /// or the kinds of their arguments. Arguments come by value or const reference; scene objects and
    /// components may come by pointer (nullptr once gone).
    template <class C, class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or one of its bases");
        info_.AddMethod(methods::Make<T>(std::move(name), methods::TypeList<P...>{},
                                         [method](T& self, const auto&... arguments) { (self.*method)(arguments...); }));
        return *this;
    }
    template <class C, class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*method)(P...) const) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or one of its bases");
        info_.AddMethod(methods::Make<T>(std::move(name), methods::TypeList<P...>{},
                                         [method](T& self, const auto&... arguments) { (self.*method)(arguments...); }));
        return *this;
    }
    /// A method written as a callable taking the target first: `[](Menu& menu) { menu.Show(); }`, for
    /// operations whose C++ form content can't give (callbacks, default arguments, overloads).
    template <class F>
        requires(!std::is_member_function_pointer_v<F>)
    TypeBuilder& Method(std::string name, F call) {
        using Traits = methods::CallableTraits<F>;
        static_assert(std::is_base_of_v<typename Traits::Target, T>, "the callable must take the type or a base first");
        info_.AddMethod(methods::Make<T>(std::move(name), typename Traits::Parameters{},
                                         [call](T& self, const auto&... arguments) { call(self, arguments...); }));
        return *this;
    }

    /// A field older content still writes but the type no longer has: loading it is a warning naming
    /// the file and `note` (what replaces it), not a failure, so stored files keep loading.
    TypeBuilder& Retired(std::string name, std::string note) {
        info_.Retire(std::move(name), std::move(note));
        return *this;
    }

    /// Names the live instance of a singleton type, so content anywhere can call it without a
    /// reference: `{"target": {"instance": "Utils::HapticManager"}, "call": "HeavyImpact"}`. `accessor`
    /// answers the instance or nullptr.
    template <auto accessor>
    TypeBuilder& Instance() {
        info_.SetInstance([]() -> Object* { return accessor(); });
        return *this;
    }

private:
    /// Bounds the field added last, of C++ type `V`.
    template <class V>
    TypeBuilder& Within(ValueBounds bounds) {
        info_.LastField().SetLimit([bounds](void* value) { return bounds.Clamp(*static_cast<V*>(value)); });
        return *this;
    }

    template <class C, class V>
    static engine::Field::Address MemberAddress(V C::*member) {
        return [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
    }

    TypeInfo& info_;
};

}  // namespace engine
