/*
 * Reads JSON into C++ values as described by the field tables of registered types. ReadFields
 * matches an object's keys with a type's fields, ReadField handles one field with its limit and
 * keep callback, and ReadValue picks the reader for the kind of value, coming back to ReadFields
 * for structs and to itself for list elements. Readers return nothing: a failure is a problem
 * added to the context at its current location, and ReadField notices it by the problem count.
 * Reading goes on after a problem, so one run can report several.
 */
#include "engine/content/internal/ValueReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/EventReader.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::content {

// Scalars are shown with their value, while objects and lists are only named, so a large one can't
// swamp a message.
std::string DescribeJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::string: return Quote(json.get_ref<const std::string&>());
        case Json::value_t::boolean:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return json.dump();
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        default: return "null";
    }
}

namespace {

// Returns void so that readers, which are void too, can report and leave in one statement: `return
// Expect(...)`.
void Expect(ReadContext& c, std::string_view what, const Json& json) {
    c.problems.Add(c.where, "expected " + std::string(what) + ", got " + DescribeJson(json));
}

/// Reads a list of exactly `count` numbers that fit a float.
bool ReadFloats(const Json& json, std::size_t count, float* out) {
    // The length must match exactly, which lets ReadColor tell three numbers from four. On failure
    // `out` may be partly filled, so callers read into a local array and copy it only on success.
    if (!json.is_array() || json.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        const double number = json[i].get<double>();
        // Tested as a double, before the cast: a value beyond the float range, such as 1e39
        // against a maximum of about 3.4e38, has no defined conversion to float.
        if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(number);
    }
    return true;
}

void ReadInteger(const ValueType& type, const Json& json, void* value, ReadContext& c) {
    // Accepts signed and unsigned JSON integers. A number written with a fraction is refused even
    // when it is whole, as 3.0 is.
    if (!json.is_number_integer()) return Expect(c, "a whole number", json);
    // Large unsigned values are compared as unsigned first, because 18446744073709551615 read as a
    // signed 64-bit integer would turn into -1 and could slip through the range test. For a field
    // with the range 0..255, 300 is caught here and -1 by the test against the minimum.
    const bool tooLarge = json.is_number_unsigned() &&
                          json.get<std::uint64_t>() > static_cast<std::uint64_t>(type.maximum);
    const std::int64_t integer = tooLarge ? type.maximum : json.get<std::int64_t>();
    if (tooLarge || integer < type.minimum || integer > type.maximum) {
        c.problems.Add(c.where, json.dump() + " is out of range (" + std::to_string(type.minimum) + ".." +
                                    std::to_string(type.maximum) + ")");
        // Leaves before the write, so the field keeps the value it had.
        return;
    }
    type.writeInteger(value, integer);
}

void ReadFloating(const ValueType& type, const Json& json, void* value, ReadContext& c) {
    // Whole numbers are accepted as well, so 3 reads as 3.0. Only a float target needs the range
    // test below, as the number is held as a double already.
    if (!json.is_number()) return Expect(c, "a number", json);
    const double number = json.get<double>();
    if (type.kind == ValueKind::Double) {
        *static_cast<double*>(value) = number;
    } else if (std::fabs(number) > std::numeric_limits<float>::max()) {
        c.problems.Add(c.where, json.dump() + " is too large for a float");
    } else {
        *static_cast<float*>(value) = static_cast<float>(number);
    }
}

void ReadVector(ValueKind kind, const Json& json, void* value, ReadContext& c) {
    float n[4] = {};
    switch (kind) {
        case ValueKind::Vector2:
            if (!ReadFloats(json, 2, n)) return Expect(c, "[x, y]", json);
            *static_cast<Vector2*>(value) = {n[0], n[1]};
            return;
        case ValueKind::Vector3:
            if (!ReadFloats(json, 3, n)) return Expect(c, "[x, y, z]", json);
            *static_cast<Vector3*>(value) = {n[0], n[1], n[2]};
            return;
        case ValueKind::Vector4:
            if (!ReadFloats(json, 4, n)) return Expect(c, "[x, y, z, w]", json);
            *static_cast<Vector4*>(value) = {n[0], n[1], n[2], n[3]};
            return;
        // ReadValue sends only the three vector kinds and Quaternion here, so this case is the
        // quaternion. Content gives it as three angles, so a list of four numbers is refused.
        default:
            if (!ReadFloats(json, 3, n)) return Expect(c, "Euler angles [x, y, z] in degrees", json);
            *static_cast<Quaternion*>(value) = Quaternion::Euler(n[0], n[1], n[2]);
            return;
    }
}

void ReadColor(const Json& json, void* value, ReadContext& c) {
    constexpr std::string_view expected = "a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a]";
    if (json.is_string()) {
        const std::optional<Color> color = Color::FromHex(json.get_ref<const std::string&>());
        if (!color) return Expect(c, expected, json);
        *static_cast<Color*>(value) = *color;
        return;
    }
    float n[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Trying four numbers first does no harm to the three-number form: a list of three fails on
    // its length before anything is written, so n[3] keeps its 1.0 and the colour is opaque. A
    // list of four with a bad entry may leave `n` partly written, but it then fails the second
    // test too and `n` is dropped.
    if (!ReadFloats(json, 4, n) && !ReadFloats(json, 3, n)) return Expect(c, expected, json);
    *static_cast<Color*>(value) = {n[0], n[1], n[2], n[3]};
}

void ReadEnum(const ValueType& type, const Json& json, void* value, ReadContext& c) {
    // Gathered while searching and used only if nothing matches. Names must match exactly,
    // including case, and the number behind an enumerator isn't accepted: "left" for an
    // enumeration of Left and Right reports "expected one of Left, Right" with the value that was
    // given.
    std::string names;
    for (const EnumValue& entry : type.enumValues) {
        if (json.is_string() && json.get_ref<const std::string&>() == entry.name) {
            type.writeInteger(value, entry.value);
            return;
        }
        names += names.empty() ? "" : ", ";
        names += entry.name;
    }
    Expect(c, "one of " + names, json);
}

/// The keys of a reference object other than `allowed`, each a problem; false if there was one.
bool OnlyKeys(const Json& json, std::initializer_list<std::string_view> allowed, ReadContext& c) {
    // Goes through all keys instead of stopping at the first stray one, so that each is reported.
    bool clean = true;
    for (const auto& [key, unused] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        c.problems.Add(c.where, "unexpected key " + Quote(key) + " in a reference");
        clean = false;
    }
    return clean;
}

/// The first component of `target` that `accept` takes, or nullptr.
template <class Accept>
Component* FirstComponent(const SceneObject& target, Accept&& accept) {
    // Asks in index order and stops at the first component accepted. That matters because `accept`
    // may act as well as test: ReadComponentOf passes one that stores the component it accepts.
    for (std::size_t i = 0; i < target.componentCount(); ++i)
        if (accept(*target.GetComponentAt(i))) return target.GetComponentAt(i);
    return nullptr;
}

void ReadComponentOf(const ValueType& type, const SceneObject& target, const Json& json, void* value,
                     ReadContext& c) {
    // Indexing without a test relies on ReadSceneReference having checked that "ref" is there and
    // is a string; on a const Json, operator[] must not be given a missing key.
    const std::string& id = json["ref"].get_ref<const std::string&>();
    const auto named = json.find("component");
    if (named == json.end()) {
        // writeObject returns false for a component the field can't hold, so trying them in turn
        // finds and stores the first suitable one in a single step.
        if (!FirstComponent(target, [&](Component& candidate) { return type.writeObject(value, &candidate); }))
            c.problems.Add(c.where, "object " + Quote(id) + " has no " + TypeRegistry::NameOf(type.target));
        return;
    }
    if (!named->is_string()) return Expect(c, "a component type name in \"component\"", *named);
    const std::string& name = named->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(name);
    if (!info || info->kind() != TypeKind::Component) {
        c.problems.Add(c.where, "unknown component type " + Quote(name));
        return;
    }
    // With a named type, only the first component of that type is considered. Whether the field
    // can hold it is a separate question, answered by writeObject below, so "has no" and "is not
    // a" remain different messages.
    Component* found = FirstComponent(target, [&](Component& candidate) { return info->IsInstance(candidate); });
    if (!found)
        c.problems.Add(c.where, "object " + Quote(id) + " has no " + name);
    else if (!type.writeObject(value, found))
        c.problems.Add(c.where, name + " is not a " + TypeRegistry::NameOf(type.target));
}

void ReadSceneReference(const ValueType& type, const Json& json, void* value, ReadContext& c) {
    // An explicit null clears the reference, whereas leaving the key out keeps what the field had.
    // No ids are needed for it, so it works outside scenes and templates too.
    if (json.is_null()) {
        type.writeObject(value, nullptr);
        return;
    }
    const bool toObject = type.kind == ValueKind::ObjectRef;
    // The tests build on each other: "ref" may be indexed only once the value is known to be an
    // object that contains it.
    if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string())
        return Expect(c, toObject ? R"({"ref": "<id>"})" : R"({"ref": "<id>", "component": "<Type>"})", json);
    if (!(toObject ? OnlyKeys(json, {"ref"}, c) : OnlyKeys(json, {"ref", "component"}, c))) return;
    if (!c.ids) {
        c.problems.Add(c.where, "object references only resolve inside scenes and templates");
        return;
    }
    const std::string& id = json["ref"].get_ref<const std::string&>();
    // The ids come from the builder's first pass. Component fields are read in the second, so they
    // may point to objects further down the file.
    const auto it = c.ids->find(id);
    if (it == c.ids->end()) {
        c.problems.Add(c.where, "no object with id " + Quote(id));
        return;
    }
    if (!it->second) return;  // its own problem is reported already
    if (toObject)
        type.writeObject(value, it->second);
    else
        ReadComponentOf(type, *it->second, json, value, c);
}

/// The name in a one-key reference object such as {"asset": "GameSettings"}, or nullptr.
const std::string* ReferenceName(const Json& json, const char* key) {
    // Exactly one key is allowed, so an extra one makes the whole reference malformed. The pointer
    // leads into `json` and is valid only as long as that is.
    if (!json.is_object() || json.size() != 1 || !json.contains(key) || !json[key].is_string()) return nullptr;
    return &json[key].get_ref<const std::string&>();
}

// Called after the shape of the reference has been checked, so malformed content gets its own
// message even when no library is open; null references never get this far.
bool NeedsLibrary(ReadContext& c) {
    if (c.library) return true;
    c.problems.Add(c.where, "no assets folder is open (Content::Initialise) to resolve it");
    return false;
}

void ReadAssetReference(const ValueType& type, const Json& json, void* value, ReadContext& c) {
    if (json.is_null()) {
        type.writeObject(value, nullptr);
        return;
    }
    const std::string* name = ReferenceName(json, "asset");
    if (!name) return Expect(c, R"({"asset": "<resource name>"})", json);
    if (!NeedsLibrary(c)) return;
    // Three failures stay apart in the messages: the lookup reported an error, there is no such
    // resource, or the resource exists but writeObject refuses it for this field. The last message
    // names the asset's actual type, taken from the object itself.
    const Lookup<Asset*> asset = c.library->LoadAsset(*name, c.problems);
    if (!asset.error.empty())
        c.problems.Add(c.where, asset.error);
    else if (!asset.found)
        c.problems.Add(c.where, "no resource " + Quote(*name));
    else if (!type.writeObject(value, asset.value))
        c.problems.Add(c.where, "resource " + Quote(*name) + " is a " + TypeRegistry::NameOf(typeid(*asset.value)) +
                                    ", not a " + TypeRegistry::NameOf(type.target));
}

void ReadTemplateReference(const Json& json, void* value, ReadContext& c) {
    auto& reference = *static_cast<TemplateRef*>(value);
    if (json.is_null()) {
        reference = TemplateRef();
        return;
    }
    const std::string* path = ReferenceName(json, "template");
    if (!path) return Expect(c, R"({"template": "<path>"})", json);
    if (!NeedsLibrary(c)) return;
    // Only looks the template up and keeps a reference; no objects are built, so the builder's
    // chain of open templates plays no part here.
    const auto found = c.library->LoadTemplate(TemplateFolder::Templates, *path, c.problems);
    if (!found.error.empty())
        c.problems.Add(c.where, found.error);
    else if (!found.found)
        c.problems.Add(c.where, "no template " + Quote(*path));
    else
        reference = TemplateRef(found.value);
}

void ReadList(const ValueType& type, const Json& json, void* value, ReadContext& c, int depth) {
    if (!json.is_array()) return Expect(c, "a list", json);
    // Emptied first so that each element starts fresh. Resizing a default list of two structs
    // straight to one would keep the first struct's old values in any field the JSON leaves out.
    type.resize(value, 0);
    type.resize(value, json.size());
    // An element that fails doesn't end the loop: the list keeps its full length, and each bad
    // element is reported under its own index.
    for (std::size_t i = 0; i < json.size(); ++i) {
        const FieldStep step(c.where, i);
        ReadValue(*type.element, json[i], type.at(value, i), c, depth + 1);
    }
}

}  // namespace

void ReadValue(const ValueType& type, const Json& json, void* value, ReadContext& c, int depth) {
    // Bounds the recursion through lists and structs. Lists add one level per element, structs
    // two: a component's field is read at depth 1, and a field of a struct held in it at depth 3,
    // one step for ReadFields and one for ReadField.
    if (depth > kMaxValueDepth) {
        c.problems.Add(c.where, "values are nested too deeply");
        return;
    }
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when ValueKind grows.
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) return Expect(c, "true or false", json);
            *static_cast<bool*>(value) = json.get<bool>();
            return;
        case ValueKind::Integer: return ReadInteger(type, json, value, c);
        case ValueKind::Float:
        case ValueKind::Double: return ReadFloating(type, json, value, c);
        case ValueKind::String:
            if (!json.is_string()) return Expect(c, "a string", json);
            *static_cast<std::string*>(value) = json.get_ref<const std::string&>();
            return;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion: return ReadVector(type.kind, json, value, c);
        case ValueKind::Color: return ReadColor(json, value, c);
        case ValueKind::Enum: return ReadEnum(type, json, value, c);
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: return ReadSceneReference(type, json, value, c);
        case ValueKind::AssetRef: return ReadAssetReference(type, json, value, c);
        case ValueKind::TemplateRef: return ReadTemplateReference(json, value, c);
        case ValueKind::Struct:
            // Passes no keep callback: the outermost field's ReadField hands over the finished
            // struct as a whole, so its inner fields aren't kept one by one.
            if (const TypeInfo* nested = TypeRegistry::Find(type.target))
                return ReadFields(*nested, value, json, c, depth + 1);
            c.problems.Add(c.where, "struct type " + TypeRegistry::NameOf(type.target) + " is not registered");
            return;
        case ValueKind::List: return ReadList(type, json, value, c, depth);
        case ValueKind::Event: return ReadEvent(type, json, value, c, depth);
    }
}

void ReadField(const Field& field, void* owner, const Json& json, ReadContext& c, int depth, const KeepValue& keep) {
    const FieldStep step(c.where, field.name());
    field.Edit(owner, [&](void* value) {
        // The count is the only sign of success, since ReadValue returns nothing. It also covers
        // problems deep inside a list or struct, in which case neither the limit nor `keep` sees
        // the half-read value.
        const std::size_t before = c.problems.count();
        ReadValue(field.type(), json, value, c, depth + 1);
        if (c.problems.count() != before) return;
        if (field.limit()) {
            // The limit gets the value after it has been stored, and an empty string means it is
            // accepted. It reports only; the field isn't set back.
            if (std::string problem = field.limit()(value); !problem.empty()) return c.problems.Add(c.where, problem);
        }
        // Comes last, so only values that were read without a problem and passed the limit are
        // handed over.
        if (keep) keep(field, owner, json, value);
    });
}

void ReadFields(const TypeInfo& type, void* owner, const Json& object, ReadContext& c, int depth,
                std::string_view reservedKey, const KeepValue& keep) {
    if (!object.is_object()) return Expect(c, "an object of " + type.name() + " fields", object);
    std::size_t matched = 0;
    // Goes by the field table, not by the order of keys in the JSON, so the order of writing
    // doesn't depend on the content. A field without a key is left alone and keeps its default.
    type.ForEachField(owner, [&](const Field& field, void* declaringOwner) {
        const auto entry = object.find(field.name());
        if (entry == object.end()) return;
        ++matched;
        ReadField(field, declaringOwner, *entry, c, depth, keep);
    });
    // A type's fields have distinct names (a field declared twice is a registry problem), so when
    // every key but the reserved one was read there is no stray key to look for.
    const std::size_t reserved = reservedKey.empty() ? 0 : object.count(reservedKey);
    // For {"type": "Light", "range": 5} with "type" reserved, 1 matched + 1 reserved equals the 2
    // keys and the search is skipped. A misspelt third key makes it 2 against 3, and the loop
    // below finds it.
    if (matched + reserved == object.size()) return;
    for (const auto& [key, unused] : object.items()) {
        // A key that names a field was read above, so what gets past this test is unknown or
        // retired.
        if (key == reservedKey || type.FindField(owner, key).field) continue;
        const FieldStep step(c.where, key);
        // A retired field is only a warning, so older content still loads. In a template the
        // warning also keeps the build from counting as clean, so its values aren't recorded and
        // the next copy warns again.
        if (const std::string* note = type.RetiredField(key))
            c.problems.AddWarning(DescribeProblem(c.where, "no longer used: " + *note));
        else
            c.problems.Add(c.where, type.name() + " has no such field");
    }
}

}  // namespace engine::content
