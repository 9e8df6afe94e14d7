/*
 * Holds the one table of registered types, found by name or by C++ type, and reports what is wrong
 * with it. `Add` turns down duplicates but keeps a message for each; `Problems` returns those
 * first, then the findings on every accepted type. Bases and nested structs are checked there and
 * not in `Add`, so types can be registered in any order.
 */
#include "engine/content/TypeRegistry.h"

#include <cxxabi.h>

#include "engine/content/internal/EventReader.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// `is_transparent`, here and in `std::equal_to<>`, lets `byName` be searched with a `string_view`
// without building a `std::string`.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// `types` owns the entries and both maps point at them; the pointers stay valid when the vector
// grows, because only the `unique_ptr`s move.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    std::vector<std::string> refused;  ///< registrations dropped as duplicates
};

// Built at the first call, so it is ready even for registrations that run during static
// initialisation.
Registry& registry() {
    static Registry instance;
    return instance;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The result is a `malloc` buffer the caller must free, hence the copy into `name` first. On
    // failure it is null, the mangled name is used and `free` does nothing.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

/// Appends what is wrong with the struct types a field's value type needs.
void CheckValueType(const ValueType& type, const std::string& where, std::vector<std::string>& problems) {
    if (type.kind == ValueKind::List) {
        // Lists are unwrapped down to their innermost element. A struct's own fields are not
        // followed, since its own entry covers them, so a struct holding a list of itself can't
        // recurse forever.
        CheckValueType(*type.element, where, problems);
    } else if (type.kind == ValueKind::Struct) {
        const TypeInfo* nested = TypeRegistry::Find(type.target);
        if (!nested)
            problems.push_back(where + ": struct type " + TypeRegistry::NameOf(type.target) + " is not registered");
        else if (nested->kind() != TypeKind::Struct)
            problems.push_back(where + ": " + nested->name() + " can't be held by value");
    }
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const auto& byName = registry().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const auto& byType = registry().byType;
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& type : registry().types) all.push_back(type.get());
    // Names are unique in the table, so this order doesn't depend on the order of registration.
    std::sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name() < b->name(); });
    return all;
}

std::string TypeRegistry::NameOf(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return info->name();
    return Demangle(type.name());
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    Registry& r = registry();
    // The first registration wins, and the refused `TypeInfo` is destroyed on return. A type
    // repeated under the same name is reported only here, as the C++ type check is not reached.
    if (Find(type->name())) {
        r.refused.push_back("type name \"" + type->name() + "\" is registered twice");
        return;
    }
    if (const TypeInfo* existing = Find(type->cppType())) {
        r.refused.push_back("C++ type " + Demangle(type->cppType().name()) + " is registered twice, as \"" +
                            existing->name() + "\" and \"" + type->name() + "\"");
        return;
    }
    r.byName.emplace(type->name(), type.get());
    r.byType.emplace(type->cppType(), type.get());
    if (type->kind() == TypeKind::Component) FrameHookTable::Register(type->cppType(), type->frameHooks());
    // Must come last: the move leaves `type` null, and the lines above still read it.
    r.types.push_back(std::move(type));
}

std::vector<std::string> TypeRegistry::Problems() {
    std::vector<std::string> problems = registry().refused;
    for (const TypeInfo* type : All())
        for (std::string& problem : ProblemsOf(*type)) problems.push_back(std::move(problem));
    return problems;
}

std::vector<std::string> TypeRegistry::ProblemsOf(const TypeInfo& type) {
    std::vector<std::string> problems;
    if (type.baseType() != typeid(void) && !type.base())
        problems.push_back(type.name() + ": base " + NameOf(type.baseType()) + " is not registered");
    std::unordered_set<std::string_view> names;
    for (const Field& field : type.ownFields()) {
        const std::string where = type.name() + "." + field.name();
        // Only the type's own fields are compared, so redeclaring a base's field is not a problem.
        if (!names.insert(field.name()).second) problems.push_back(where + ": field declared twice");
        CheckValueType(field.type(), where, problems);
    }
    for (const Method& method : type.ownMethods())
        for (const ValueType* parameter : method.parameters())
            CheckValueType(*parameter, type.name() + "." + method.name(), problems);
    for (std::string& problem : content::MethodTableProblems(type)) problems.push_back(std::move(problem));
    return problems;
}

}  // namespace engine
