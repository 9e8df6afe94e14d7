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

void TemplateValues::BeginComponent(const TypeInfo& type) { components_.push_back({&type, {}}); }

void TemplateValues::Keep(const Field& field, const Json& json, const void* value) {
    const ValueType& type = field.type();
    void* kept = nullptr;
    if (SameInEveryCopy(type)) {
        kept = type.create();
        type.copy(kept, value);
    }
    components_.back().fields.push_back({&field, &json, kept});
}

void TemplateValues::Apply(std::size_t index, void* owner, ReadContext& context) const {
    const ComponentEntries& component = components_[index];
    auto next = component.fields.begin();
    component.type->ForEachField(owner, [&](const Field& field, void* declaringOwner) {
        if (next == component.fields.end() || next->field != &field) return;
        if (const void* kept = next->value)
            field.Edit(declaringOwner, [&](void* value) { field.type().copy(value, kept); });
        else
            ReadField(field, declaringOwner, *next->json, context, 0);
        ++next;
    });
}

}  // namespace engine::content
