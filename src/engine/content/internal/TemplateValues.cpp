/*
 * Records the field values read for a template and sets them on later copies. Begin opens the
 * record of one object, Keep adds fields to the record opened last, and Apply replays a record by
 * index. Values equal in every copy are stored ready to copy; the others are read again from their
 * JSON, which must therefore outlive the records.
 */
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
            // Without type information the fields can't be checked, so the struct is read anew for
            // each copy.
            if (!nested) return false;
            // Inherited fields count too: one unsuitable field anywhere in the base chain makes
            // the whole struct be read again.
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
    for (const auto* part : {&transforms_, &components_})
        for (const InstanceEntries& instance : *part)
            for (const Entry& entry : instance.fields)
                if (entry.value) entry.field->type().destroy(entry.value);
}

void TemplateValues::Begin(Part part, const TypeInfo& type, const void* owner) {
    // Keep writes through this pointer, so Begin must come before it.
    current_ = &entries(part).emplace_back(InstanceEntries{&type, owner, {}});
}

void TemplateValues::Keep(const Field& field, const void* declaringOwner, const Json& json, const void* value) {
    const ValueType& type = field.type();
    void* kept = nullptr;
    if (SameInEveryCopy(type)) {
        kept = type.create();
        type.copy(kept, value);
    }
    // The distance from the object's start to the part that declares the field. If that part lies
    // 16 bytes in, Apply adds 16 to the new object's address, which holds only for an object of
    // the recorded type.
    const std::ptrdiff_t offset =
        static_cast<const char*>(declaringOwner) - static_cast<const char*>(current_->recordedOwner);
    // Field and JSON are kept by address; a null `kept` tells Apply to read the JSON.
    current_->fields.push_back({&field, offset, &json, kept});
}

void TemplateValues::Apply(Part part, std::size_t index, void* owner, ReadContext& context) const {
    for (const Entry& entry : entries(part)[index].fields) {
        void* declaringOwner = static_cast<char*>(owner) + entry.offset;
        if (const void* kept = entry.value)
            entry.field->Edit(declaringOwner, [&](void* value) { entry.field->type().copy(value, kept); });
        else
            ReadField(*entry.field, declaringOwner, *entry.json, context, 0);
    }
}

}  // namespace engine::content
