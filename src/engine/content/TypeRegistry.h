#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeInfo.h"

namespace engine {

/// Every type content can name, registered once by its qualified C++ name (`ENGINE_REGISTER_TYPE`).
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(typeid(T));
    }
    /// The registered type of an object's dynamic type, or nullptr.
    static const TypeInfo* Of(const Object& object) { return Find(typeid(object)); }
    /// Every registered type, by name.
    static std::vector<const TypeInfo*> All();

    /// Faults in the registrations: names or C++ types registered twice, and `ProblemsOf` every type.
    static std::vector<std::string> Problems();
    /// The faults of one type's registration (as `Problems` lists them): unregistered bases and
    /// nested types, fields declared twice, overloads content can't tell apart.
    static std::vector<std::string> ProblemsOf(const TypeInfo& type);

    /// The registered name of a C++ type, else its demangled C++ name (for messages).
    static std::string NameOf(std::type_index type);

    /// Adds a type; the `ENGINE_REGISTER_TYPE` registrar calls it.
    static void Add(std::unique_ptr<TypeInfo> type);
};

/// Registers `T` under `name` with the fields `describe` declares; see `ENGINE_REGISTER_TYPE`.
template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        std::unique_ptr<TypeInfo> info = TypeInfo::Make<T>(name);
        TypeBuilder<T> builder(*info);
        describe(builder);
        TypeRegistry::Add(std::move(info));
    }
};

}  // namespace engine

#define ENGINE_TYPE_CONCAT_INNER(a, b) a##b
#define ENGINE_TYPE_CONCAT(a, b) ENGINE_TYPE_CONCAT_INNER(a, b)

/// Registers a type once, by its qualified name, and opens the body that declares its fields:
///
///     ENGINE_REGISTER_TYPE(engine::ParticleSystem) {
///         type.Base<engine::Behaviour>();
///         type.Field("playOnAwake", &engine::ParticleSystem::playOnAwake);
///     }
///
/// Use it at file scope of a .cpp file, writing the name fully qualified: it is the name content uses.
#define ENGINE_REGISTER_TYPE(T)                                                                           \
    static void ENGINE_TYPE_CONCAT(engineDescribeType_, __LINE__)(::engine::TypeBuilder<T>&);               \
    [[maybe_unused]] static const ::engine::TypeRegistrar<T> ENGINE_TYPE_CONCAT(engineTypeRegistrar_,       \
                                                                                __LINE__){                 \
        #T, &ENGINE_TYPE_CONCAT(engineDescribeType_, __LINE__)};                                            \
    static void ENGINE_TYPE_CONCAT(engineDescribeType_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<T> & type)
