/*
 * Copies field values between two objects of one type, then redirects the scene references inside
 * the copies. CopyFields copies a value whole, and RemapReferences then descends through structs,
 * lists and event calls to swap each object found in the map. The map must hold the copied objects
 * beforehand, because a reference it lacks is left alone.
 */
#include "engine/content/internal/FieldCopy.h"

#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/ContentCall.h"
#include "engine/signals/EventBase.h"

namespace engine::content {

void RemapReferences(const ValueType& type, void* value, const CopyMap& copies) {
    switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            // A reference to something outside the copied tree is not in the map and keeps its
            // object.
            if (const auto copy = copies.find(type.readObject(value)); copy != copies.end())
                type.writeObject(value, copy->second);
            return;
        case ValueKind::Struct:
            // A struct whose type is not registered has no known fields, so it is left as copied.
            if (const TypeInfo* nested = TypeRegistry::Find(type.target)) {
                nested->ForEachField(value, [&](const Field& field, void* owner) {
                    if (field.type().MayHoldSceneReferences())
                        field.Edit(owner, [&](void* member) { RemapReferences(field.type(), member, copies); });
                });
            }
            return;
        case ValueKind::List:
            if (!type.element->MayHoldSceneReferences()) return;
            for (std::size_t i = 0; i < type.size(value); ++i) RemapReferences(*type.element, type.at(value, i), copies);
            return;
        case ValueKind::Event: {
            EventBase& event = *type.asEvent(value);
            // Only a ContentCall is remapped; bound calls of other kinds are passed over.
            for (std::size_t i = 0; i < event.boundCallCount(); ++i)
                if (auto* call = dynamic_cast<ContentCall*>(&event.boundCall(i))) call->Remap(copies);
            return;
        }
        default: return;
    }
}

void CopyFields(const TypeInfo& type, void* from, void* to, const CopyMap* copies) {
    type.ForEachFieldPair(from, to, [&](const Field& field, void* source, void* target) {
        const ValueType& valueType = field.type();
        field.Read(source, [&](const void* original) {
            field.Edit(target, [&](void* copy) {
                // The copy must come first: it overwrites the target, so references remapped
                // earlier would be lost. Only the target is remapped, and the source keeps its own
                // references.
                valueType.copy(copy, original);
                if (copies && valueType.MayHoldSceneReferences()) RemapReferences(valueType, copy, *copies);
            });
        });
    });
}

}  // namespace engine::content
