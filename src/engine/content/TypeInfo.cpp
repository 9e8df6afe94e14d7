/*
 * Answers questions about a registered type by walking from it through its bases, each found in
 * the registry. Field walks and `FindField` share one flattened table, built at first use and then
 * kept, so a type and its bases must be fully registered before that. Retired fields and methods
 * are searched afresh on each call.
 */
#include "engine/content/TypeInfo.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"

namespace engine {

std::string_view TypeInfo::shortName() const {
    const std::size_t separator = name_.rfind("::");
    return separator == std::string::npos ? std::string_view(name_) : std::string_view(name_).substr(separator + 2);
}

const TypeInfo* TypeInfo::base() const {
    // Looked up on each call, so a base may be registered after the types that name it.
    return baseType_ == typeid(void) ? nullptr : TypeRegistry::Find(baseType_);
}

const std::vector<TypeInfo::FlatField>& TypeInfo::flatFields() const {
    if (flattened_) return flat_;
    std::vector<const TypeInfo*> chain;  // this type first, then its bases
    for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
    // Runs from the farthest base down to depth 0, this type. If the base declares x and y and
    // this type y and z, the table becomes x (depth 1), then y and z (depth 0).
    for (int depth = static_cast<int>(chain.size()) - 1; depth >= 0; --depth) {
        for (const Field& field : chain[static_cast<std::size_t>(depth)]->fields_) {
            // A field redeclared closer to this type replaces the base's.
            const bool redeclared = std::any_of(chain.begin(), chain.begin() + depth, [&](const TypeInfo* nearer) {
                return std::any_of(nearer->fields_.begin(), nearer->fields_.end(),
                                   [&](const Field& other) { return other.name() == field.name(); });
            });
            if (!redeclared) flat_.push_back({&field, depth});
        }
    }
    flattened_ = true;
    return flat_;
}

void* TypeInfo::Upcast(void* owner, int depth) const {
    const TypeInfo* type = this;
    for (int i = 0; i < depth; ++i) {
        // A step can shift the address under multiple inheritance, so the casts go one base at a
        // time, in order.
        owner = type->toBase_(owner);
        type = type->base();
    }
    return owner;
}

TypeInfo::BoundField TypeInfo::FindField(void* owner, std::string_view name) const {
    for (const FlatField& entry : flatFields())
        if (entry.field->name() == name) return {entry.field, Upcast(owner, entry.depth)};
    return {};
}

const std::string* TypeInfo::RetiredField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base())
        for (const auto& [retired, note] : type->retired_)
            if (retired == name) return &note;
    return nullptr;
}

std::vector<const Method*> TypeInfo::FindMethods(std::string_view name) const {
    std::vector<const Method*> found;
    for (const TypeInfo* type = this; type; type = type->base()) {
        for (const Method& method : type->methods_) {
            if (method.name() != name) continue;
            // Compares with everything found so far, so a repeat within one type is dropped too;
            // overloads with other parameters stay.
            const bool hidden = std::any_of(found.begin(), found.end(), [&](const Method* nearer) {
                return nearer->parameters() == method.parameters();
            });
            if (!hidden) found.push_back(&method);
        }
    }
    return found;
}

}  // namespace engine
