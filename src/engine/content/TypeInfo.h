#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Field.h"
#include "engine/content/Method.h"
#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

/// What a registered type is, decided by its C++ base.
enum class TypeKind {
    Component,  ///< derives from `Component`: content attaches it to objects
    Asset,      ///< derives from `Asset`: a settings asset file holds one
    Struct,     ///< anything else: a plain value nested in fields
    Object,     ///< `SceneObject` itself: no fields, only the methods content calls on an object
};

/// A registered type: its qualified name, its kind, the base it inherits fields from, its field table
/// and how to make instances. The one field table drives loading, cloning and validation.
class TypeInfo {
public:
    /// A field together with the instance pointer converted to the type that declared it.
    struct BoundField {
        const Field* field = nullptr;
        void* owner = nullptr;
    };

    template <class T>
    static std::unique_ptr<TypeInfo> Make(std::string name);

    const std::string& name() const { return name_; }
    /// The name without namespaces ("Chunk" for "ChunkedSplines::Chunk"), as messages write it.
    std::string_view shortName() const;
    TypeKind kind() const { return kind_; }
    std::type_index cppType() const { return cppType_; }
    /// The C++ base named by `TypeBuilder::Base`, `typeid(void)` when none.
    std::type_index baseType() const { return baseType_; }
    /// The registered base, or nullptr (none named, or named but not registered).
    const TypeInfo* base() const;
    /// Fields declared by this type itself, in registration order.
    const std::vector<Field>& ownFields() const { return fields_; }

    /// Calls `visit(const Field&, void* owner)` for every field in table order — the base's first; a
    /// field redeclared here takes the place of the base's. `owner` is an instance of this type. The
    /// table holds each declaring type's fields together, so the cast to that type (a registry lookup
    /// a step) is made once a group, not once a field.
    template <class Visit>
    void ForEachField(void* owner, Visit&& visit) const {
        int depth = -1;
        void* declaring = nullptr;
        for (const FlatField& entry : flatFields()) {
            if (entry.depth != depth) declaring = Upcast(owner, depth = entry.depth);
            visit(*entry.field, declaring);
        }
    }
    /// The same walk over two instances at once (copying from one to the other).
    template <class Visit>
    void ForEachFieldPair(void* first, void* second, Visit&& visit) const {
        int depth = -1;
        void* declaringFirst = nullptr;
        void* declaringSecond = nullptr;
        for (const FlatField& entry : flatFields()) {
            if (entry.depth != depth) {
                depth = entry.depth;
                declaringFirst = Upcast(first, depth);
                declaringSecond = Upcast(second, depth);
            }
            visit(*entry.field, declaringFirst, declaringSecond);
        }
    }
    /// Builds now the list the two walks above make at their first use, so that the first walk in
    /// play (a save, a copy) allocates nothing.
    void PrepareFieldWalk() const { flatFields(); }
    /// The field called `name` (searching the bases too), or an empty one.
    BoundField FindField(void* owner, std::string_view name) const;

    /// Why content no longer sets `name`, when it is a field this type retired (see
    /// `TypeBuilder::Retired`); nullptr otherwise. Bases are searched too.
    const std::string* RetiredField(std::string_view name) const;

    /// Methods declared by this type itself, in registration order.
    const std::vector<Method>& ownMethods() const { return methods_; }
    /// Every method called `name` of this type and its bases, this type's first. A base's method is
    /// hidden by one of the same name and parameter kinds declared closer.
    std::vector<const Method*> FindMethods(std::string_view name) const;
    /// The live instance of a singleton type (see `TypeBuilder::Instance`), or nullptr; `hasInstance`
    /// tells whether the type names one at all.
    Object* instance() const { return instance_ ? instance_() : nullptr; }
    bool hasInstance() const { return instance_ != nullptr; }

    /// A new component with its designer defaults; nullptr for types content can't add (abstract
    /// ones, ones without a default constructor, transforms).
    std::unique_ptr<Component> NewComponent() const { return newComponent_ ? newComponent_() : nullptr; }
    /// A new asset with its designer defaults; nullptr when it can't be made.
    std::unique_ptr<Asset> NewAsset() const { return newAsset_ ? newAsset_() : nullptr; }
    /// The frame hooks a component type overrides, worked out from its declarations; empty for the other
    /// kinds. Registering the type hands them to the lifecycle.
    FrameHookSet frameHooks() const { return frameHooks_; }
    /// True when `object` is of this type or derived from it.
    bool IsInstance(const Object& object) const { return isInstance_ && isInstance_(object); }
    /// `object` (an instance: see `IsInstance`) as a pointer to this type, the form fields take.
    void* FromObject(Object& object) const { return fromObject_(object); }

    /// Registration: names the base whose fields this type inherits.
    void SetBase(std::type_index base, void* (*toBase)(void*)) {
        baseType_ = base;
        toBase_ = toBase;
    }
    /// Registration: appends a field.
    void AddField(Field field) { fields_.push_back(std::move(field)); }
    /// Registration: the field appended last, to refine it.
    Field& LastField() { return fields_.back(); }
    /// Registration: a field content may still write but that is no longer read.
    void Retire(std::string name, std::string note) { retired_.emplace_back(std::move(name), std::move(note)); }
    /// Registration: appends a method.
    void AddMethod(Method method) { methods_.push_back(std::move(method)); }
    /// Registration: names the accessor of the type's live instance.
    void SetInstance(Object* (*accessor)()) { instance_ = accessor; }

private:
    struct FlatField {
        const Field* field;
        int depth;  ///< how many base steps up the declaring type is
    };

    TypeInfo(std::string name, TypeKind kind, std::type_index cppType)
        : name_(std::move(name)), kind_(kind), cppType_(cppType) {}
    const std::vector<FlatField>& flatFields() const;
    void* Upcast(void* owner, int depth) const;

    std::string name_;
    TypeKind kind_;
    std::type_index cppType_;
    std::type_index baseType_ = typeid(void);
    void* (*toBase_)(void*) = nullptr;
    std::vector<Field> fields_;
    std::vector<Method> methods_;
    std::vector<std::pair<std::string, std::string>> retired_;
    Object* (*instance_)() = nullptr;
    std::unique_ptr<Component> (*newComponent_)() = nullptr;
    std::unique_ptr<Asset> (*newAsset_)() = nullptr;
    FrameHookSet frameHooks_;
    bool (*isInstance_)(const Object&) = nullptr;
    void* (*fromObject_)(Object&) = nullptr;
    mutable std::vector<FlatField> flat_;
    mutable bool flattened_ = false;
};

template <class T>
std::unique_ptr<TypeInfo> TypeInfo::Make(std::string name) {
    constexpr bool isComponent = std::is_base_of_v<Component, T>;
    constexpr bool isAsset = std::is_base_of_v<Asset, T>;
    constexpr bool isSceneObject = std::is_same_v<SceneObject, T>;
    static_assert(isComponent || isAsset || isSceneObject || !std::is_base_of_v<Object, T>,
                  "only components, assets, plain structs and SceneObject itself can be registered");
    const TypeKind kind = isComponent      ? TypeKind::Component
                          : isAsset        ? TypeKind::Asset
                          : isSceneObject ? TypeKind::Object
                                           : TypeKind::Struct;
    std::unique_ptr<TypeInfo> info(new TypeInfo(std::move(name), kind, typeid(T)));
    constexpr bool makeable = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
    if constexpr (isComponent || isAsset || isSceneObject) {
        info->isInstance_ = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        info->fromObject_ = [](Object& object) -> void* { return static_cast<T*>(&object); };
    }
    if constexpr (isComponent) info->frameHooks_ = FrameHooksOf<T>();
    if constexpr (isComponent && makeable && !std::is_base_of_v<Transform, T>)
        info->newComponent_ = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (isAsset && makeable) info->newAsset_ = [] { return std::unique_ptr<Asset>(new T()); };
    return info;
}

}  // namespace engine
