#include "tarvo-tools/core/save/FieldJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/services/JsonLine.h"

namespace TarvoTools::Core::Save {

namespace {

using engine::Field;
using engine::TypeInfo;
using engine::ValueKind;
using engine::ValueType;
using Written = nlohmann::ordered_json;
using Read = nlohmann::json;

/// A value that does not fit its field; the message names the member path.
struct ReadFault {
    std::string message;
};

// A list follows its element type, so a list of references is skipped whole. A struct counts as
// persisted, and its own reference fields are filtered when its table is walked. Writing and
// reading both ask this, so a member that happens to be in the file for a skipped field is
// ignored.
bool IsPersisted(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
        case ValueKind::AssetRef:
        case ValueKind::TemplateRef:
            return false;
        case ValueKind::List:
            return IsPersisted(*type.element);
        default:
            return true;
    }
}

/// A float written with its shortest decimal form (0.1f as 0.1, not 0.10000000149011612).
double ShortestDouble(float value) {
    char buffer[32];
    // std::to_chars writes no terminator, so one is added at the returned end for strtod.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

/// The named float members of the vector-like kinds, in writing order.
struct FloatMember {
    const char* name;
    int index;
};
// The count selects a prefix of the shared table: Vector2 takes only x and y of xyzw. Kinds
// without float members get a count of 0, so the callers' loops do nothing.
std::pair<const FloatMember*, int> FloatMembers(ValueKind kind) {
    static constexpr FloatMember xyzw[] = {{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3}};
    static constexpr FloatMember rgba[] = {{"r", 0}, {"g", 1}, {"b", 2}, {"a", 3}};
    switch (kind) {
        case ValueKind::Vector2: return {xyzw, 2};
        case ValueKind::Vector3: return {xyzw, 3};
        case ValueKind::Vector4:
        case ValueKind::Quaternion: return {xyzw, 4};
        case ValueKind::Color: return {rgba, 4};
        default: return {nullptr, 0};
    }
}

/// The vector-like kinds are all plain runs of floats.
static_assert(sizeof(engine::Vector2) == 2 * sizeof(float) && sizeof(engine::Vector3) == 3 * sizeof(float) &&
              sizeof(engine::Vector4) == 4 * sizeof(float) && sizeof(engine::Quaternion) == 4 * sizeof(float) &&
              sizeof(engine::Color) == 4 * sizeof(float));
// Indexing from the value's address relies on the sizes asserted above.
float* FloatsOf(void* value) { return static_cast<float*>(value); }
const float* FloatsOf(const void* value) { return static_cast<const float*>(value); }

/// Where a value being written sits, as a chain up to its field; made into text only for a fault.
struct WritePlace {
    const WritePlace* parent;
    std::string_view name;  ///< a member name, or empty for a list element
    std::size_t index = 0;
};

std::string ToText(const WritePlace& place) {
    std::string text = place.parent ? ToText(*place.parent) : std::string();
    if (place.name.empty()) return text + "[" + std::to_string(place.index) + "]";
    return text.empty() ? std::string(place.name) : text + "." + std::string(place.name);
}

/// A save holds finite numbers only: JSON has no infinity or NaN, and the writer would put null there,
/// which no later read accepts.
template <typename Number>
Number Finite(Number value, const WritePlace& place) {
    if (!std::isfinite(value))
        throw FieldJson::WriteError(ToText(place) + " holds " + (std::isnan(value) ? "NaN" : value > 0 ? "inf" : "-inf") +
                                    ", which a save file can't hold");
    return value;
}

// The path grows on the way down: the field name, then ".name" for each struct member and "[i]"
// for each list element. A bad level in the third entry of items reports "items[2].level: expected
// an integer".
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ReadFault{where + ": " + what}; }

void ReadObject(const TypeInfo& type, const Read& json, void* owner, const std::string& where);

/// A finite number that fits `Number`. 1e300 in a float member would become infinity, which is
/// written back as null and refused on the next read, so it is refused here instead.
template <typename Number>
Number ReadFinite(const Read& json, const std::string& where) {
    if (!json.is_number()) Fail(where, "expected a number");
    const double number = json.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<Number>::max())
        Fail(where, "number out of range");
    return static_cast<Number>(number);
}

/// Whether `text` is well-formed UTF-8. A CBOR text can carry any bytes, but the JSON writer refuses
/// all but UTF-8, so such a save would read and then fail its next write.
bool IsUtf8(std::string_view text) {
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};  // by length: no overlong forms
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || text.size() - i < static_cast<std::size_t>(length)) return false;
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = codePoint << 6 | (next & 0x3Fu);
        }
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void ReadValue(const ValueType& type, const Read& json, void* value, const std::string& where) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) Fail(where, "expected true or false");
            *static_cast<bool*>(value) = json.get<bool>();
            return;
        case ValueKind::Integer:
        case ValueKind::Enum: {
            if (!json.is_number_integer()) Fail(where, "expected an integer");
            const bool tooLarge = json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(type.maximum);
            const std::int64_t integer = tooLarge ? 0 : json.get<std::int64_t>();
            if (tooLarge || integer < type.minimum || integer > type.maximum) Fail(where, "integer out of range");
            type.writeInteger(value, integer);
            return;
        }
        case ValueKind::Float:
            *static_cast<float*>(value) = ReadFinite<float>(json, where);
            return;
        case ValueKind::Double:
            *static_cast<double*>(value) = ReadFinite<double>(json, where);
            return;
        case ValueKind::String:
            if (!json.is_string()) Fail(where, "expected a string");
            if (!IsUtf8(json.get_ref<const std::string&>())) Fail(where, "expected a string in UTF-8");
            *static_cast<std::string*>(value) = json.get<std::string>();
            return;
        case ValueKind::Struct:
            ReadObject(FieldJson::TableOf(type.target), json, value, where);
            return;
        case ValueKind::List: {
            if (!json.is_array()) Fail(where, "expected an array");
            // Every element starts from its default, then takes the file's value.
            type.resize(value, 0);
            type.resize(value, json.size());
            for (std::size_t i = 0; i < json.size(); ++i)
                ReadValue(*type.element, json[i], type.at(value, i), where + "[" + std::to_string(i) + "]");
            return;
        }
        default: {
            if (!json.is_object()) Fail(where, "expected an object");
            const auto [members, count] = FloatMembers(type.kind);
            for (int i = 0; i < count; ++i) {
                const auto found = json.find(members[i].name);
                if (found == json.end()) continue;
                FloatsOf(value)[members[i].index] = ReadFinite<float>(*found, where + "." + members[i].name);
            }
            return;
        }
    }
}

void ReadObject(const TypeInfo& type, const Read& json, void* owner, const std::string& where) {
    if (!json.is_object()) Fail(where, "expected an object");
    // The field table drives the loop, not the JSON, so unknown members are never looked at and
    // absent ones are left alone.
    type.ForEachField(owner, [&](const Field& field, void* declaringOwner) {
        if (!IsPersisted(field.type())) return;
        const auto found = json.find(field.name());
        if (found == json.end()) return;
        field.Edit(declaringOwner, [&](void* value) { ReadValue(field.type(), *found, value, where + "." + field.name()); });
    });
}

/// A value of a field's type, made and released through its value type.
struct Scratch {
    // Must stay valid after the walk, as does owner, because the values are stored in a later
    // loop.
    const Field* field;
    void* owner;
    std::unique_ptr<void, void (*)(void*)> value;
};

/// Reads every present member into scratch copies first and stores them only when all of them fit,
/// so a fault halfway leaves the object as it was.
std::string OverwriteFromTree(const TypeInfo& type, void* owner, const Read& json) {
    if (!json.is_object()) return "the file does not hold a JSON object";
    std::vector<Scratch> pending;
    try {
        type.ForEachField(owner, [&](const Field& field, void* declaringOwner) {
            if (!IsPersisted(field.type())) return;
            const auto found = json.find(field.name());
            if (found == json.end()) return;
            const ValueType& valueType = field.type();
            Scratch scratch{&field, declaringOwner, {valueType.create(), valueType.destroy}};
            // Starting from the current value lets a nested struct or vector keep the members that
            // the file leaves out.
            field.Read(declaringOwner, [&](const void* current) { valueType.copy(scratch.value.get(), current); });
            ReadValue(valueType, *found, scratch.value.get(), field.name());
            // Reached only when the value fits. On a fault the exception leaves the walk, and the
            // scratch values made so far are released through their destroy function.
            pending.push_back(std::move(scratch));
        });
    } catch (const ReadFault& fault) {
        return fault.message;
    }
    // Nothing has touched the object until here. With {"level":3,"score":"x"} and a float score,
    // level converts but score faults, so level is not stored either.
    for (const Scratch& scratch : pending)
        scratch.field->Edit(scratch.owner, [&](void* value) { scratch.field->type().copy(value, scratch.value.get()); });
    return {};
}

/// A number as the JSON library writes it: the shortest text that reads back the same, in fixed
/// notation from 1e-4 to below 1e15 (a whole number taking ".0"), otherwise as d.ddde+XX.
void AppendNumber(std::string& text, double value) {
    char buffer[64];
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* e = std::find(buffer, scientific.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), scientific.ptr, exponent);
    if (exponent < -4 || exponent >= 15) {
        text.append(buffer, scientific.ptr);
        return;
    }
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.append(buffer, fixed.ptr);
    if (std::find(buffer, fixed.ptr, '.') == fixed.ptr) text += ".0";
}

void AppendObject(std::string& text, const TypeInfo& type, const void* owner, const WritePlace* parent);

void AppendValue(std::string& text, const ValueType& type, const void* value, const WritePlace& place) {
    switch (type.kind) {
        case ValueKind::Bool: text += *static_cast<const bool*>(value) ? "true" : "false"; return;
        case ValueKind::Integer:
        case ValueKind::Enum: {
            char buffer[24];
            text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, type.readInteger(value)).ptr);
            return;
        }
        case ValueKind::Float: AppendNumber(text, ShortestDouble(Finite(*static_cast<const float*>(value), place))); return;
        case ValueKind::Double: AppendNumber(text, Finite(*static_cast<const double*>(value), place)); return;
        case ValueKind::String: engine::services::AppendJsonString(text, *static_cast<const std::string*>(value)); return;
        case ValueKind::Struct: AppendObject(text, FieldJson::TableOf(type.target), value, &place); return;
        case ValueKind::List: {
            text += '[';
            void* mutableList = const_cast<void*>(value);  // `at` is read-only here
            for (std::size_t i = 0; i < type.size(value); ++i) {
                if (i > 0) text += ',';
                AppendValue(text, *type.element, type.at(mutableList, i), WritePlace{&place, {}, i});
            }
            text += ']';
            return;
        }
        default: {
            const auto [members, count] = FloatMembers(type.kind);
            text += '{';
            for (int i = 0; i < count; ++i) {
                engine::services::AppendJsonKey(text, members[i].name);
                AppendNumber(text, ShortestDouble(Finite(FloatsOf(value)[members[i].index], WritePlace{&place, members[i].name})));
            }
            text += '}';
            return;
        }
    }
}

void AppendObject(std::string& text, const TypeInfo& type, const void* owner, const WritePlace* parent) {
    text += '{';
    type.ForEachField(const_cast<void*>(owner), [&](const Field& field, void* declaringOwner) {
        if (!IsPersisted(field.type())) return;
        field.Read(declaringOwner, [&](const void* value) {
            engine::services::AppendJsonKey(text, field.name());
            AppendValue(text, field.type(), value, WritePlace{parent, field.name()});
        });
    });
    text += '}';
}

}  // namespace

const engine::TypeInfo& FieldJson::TableOf(std::type_index cppType) {
    if (const TypeInfo* type = engine::TypeRegistry::Find(cppType)) return *type;
    throw std::logic_error("no field table is registered for " + engine::TypeRegistry::NameOf(cppType) +
                           " (ENGINE_REGISTER_TYPE declares the fields a save file holds)");
}

std::string FieldJson::Write(const TypeInfo& type, const void* owner) {
    std::string text;
    WriteTo(text, type, owner);
    return text;
}

void FieldJson::WriteTo(std::string& text, const TypeInfo& type, const void* owner) {
    text.clear();
    AppendObject(text, type, owner, nullptr);
}

std::vector<std::uint8_t> FieldJson::WriteBinary(const TypeInfo& type, const void* owner) {
    // The same document as the text, read back into the library's tree.
    return Written::to_cbor(Written::parse(Write(type, owner)));
}

std::string FieldJson::Overwrite(const TypeInfo& type, void* owner, std::string_view text) {
    std::string error;
    const Read json = engine::JsonRead::Text(text, error);
    return error.empty() ? OverwriteFromTree(type, owner, json) : error;
}

std::string FieldJson::OverwriteBinary(const TypeInfo& type, void* owner, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const Read json = engine::JsonRead::Cbor(bytes, error);
    return error.empty() ? OverwriteFromTree(type, owner, json) : error;
}

}  // namespace TarvoTools::Core::Save
