#include "engine/content/internal/TemplateValues.h"

#include "engine/content/TypeRegistry.h"

namespace engine::content {
namespace {

/// Whether a value of `type` means the same in every copy of a template, so one read can serve all.
bool SameInEveryCopy(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
        case ValueKind::TemplateRef:  // kept here, a template naming itself would never be freed
        case ValueKind::Event: return false;
        case ValueKind::List: return SameInEveryCopy(*type.element);
        case ValueKind::Struct: {
            const TypeInfo* nested = TypeRegistry::Find(type.target);
            if (!nested) return false;
            for (const TypeInfo* t = nested; t; t = t->base())
                for (const Field& field : t->ownFields())
                    if (!SameInEveryCopy(field.type())) return false;
            return true;
        }
        default: return true;
    }
}

}  // namespace

TemplateValues::~TemplateValues() {
    for (const ComponentEntries& component : components_)
        for (const Entry& entry : component.fields)
            if (entry.value) entry.field->type().destroy(entry.value);
}

void TemplateValues::BeginComponent(const TypeInfo& type, const void* owner) {
    components_.push_back({&type, owner, {}});
}

void TemplateValues::Keep(const Field& field, const void* declaringOwner, const Json& json, const void* value) {
    ComponentEntries& component = components_.back();
    const ValueType& type = field.type();
    void* kept = nullptr;
    if (SameInEveryCopy(type)) {
        kept = type.create();
        type.copy(kept, value);
    }
    const std::ptrdiff_t offset =
        static_cast<const char*>(declaringOwner) - static_cast<const char*>(component.recordedOwner);
    component.fields.push_back({&field, offset, &json, kept});
}

void TemplateValues::Apply(std::size_t index, void* owner, ReadContext& context) const {
    for (const Entry& entry : components_[index].fields) {
        void* declaringOwner = static_cast<char*>(owner) + entry.offset;
        if (const void* kept = entry.value)
            entry.field->Edit(declaringOwner, [&](void* value) { entry.field->type().copy(value, kept); });
        else
            ReadField(*entry.field, declaringOwner, *entry.json, context, 0);
    }
}

}  // namespace engine::content
