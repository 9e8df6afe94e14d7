#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class EventBase;

/// What a designer field holds, as the content format writes it.
enum class ValueKind {
    Bool,
    Integer,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,  ///< written as Euler degrees [x, y, z]
    Color,       ///< [r, g, b(, a)] or "#RRGGBB(AA)"
    Enum,        ///< written as the value's name
    ObjectRef,   ///< {"ref": "<id>"}
    ComponentRef,///< {"ref": "<id>"} or {"ref": "<id>", "component": "<Type>"}
    AssetRef,    ///< {"asset": "<resource name>"}
    TemplateRef, ///< {"template": "<path>"}
    Struct,      ///< a JSON object of the registered struct's fields
    List,        ///< a JSON array of the element type
    Event,       ///< a JSON array of calls: {"target": {…}, "call": "<Method>", "args": [ … ]}
};

/// One named value of an enumeration field.
struct EnumValue {
    std::string name;
    std::int64_t value;
};

/// How to make, copy and reach into values of one C++ type without knowing it at compile time.
/// Loading, cloning and validation work through these; `ValueTypeOf<V>()` builds one per C++ type
/// (an enumeration gets one per `TypeBuilder::Enum` call, carrying its names).
struct ValueType {
    ValueKind kind = ValueKind::Bool;

    void* (*create)() = nullptr;
    void (*destroy)(void* value) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;

    /// Integer and Enum: the range the C++ type holds, and access through a 64-bit integer.
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t (*readInteger)(const void* value) = nullptr;
    void (*writeInteger)(void* value, std::int64_t integer) = nullptr;
    std::vector<EnumValue> enumValues;

    /// ObjectRef, ComponentRef, AssetRef and Struct: the C++ type referred to or held.
    std::type_index target = typeid(void);
    Object* (*readObject)(const void* value) = nullptr;
    /// Stores `object` (nullptr clears the reference); false, storing nothing, when `object` is not
    /// of the target type.
    bool (*writeObject)(void* value, Object* object) = nullptr;

    /// List: the element type and access to the elements.
    const ValueType* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;

    /// Event: the value types of the arguments it is invoked with, and access to its bound calls.
    std::vector<const ValueType*> eventArguments;
    EventBase* (*asEvent)(void* value) = nullptr;

    /// True for the kinds that can hold a reference to a scene object or component somewhere inside.
    bool MayHoldSceneReferences() const {
        return kind == ValueKind::ObjectRef || kind == ValueKind::ComponentRef || kind == ValueKind::Struct ||
               kind == ValueKind::Event || (kind == ValueKind::List && element->MayHoldSceneReferences());
    }
};

}  // namespace engine
