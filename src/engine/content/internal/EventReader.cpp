/*
 * Turns the JSON written for an event field into the calls that event will make, and checks method
 * tables for overloads such JSON could not choose between. Each entry goes through target
 * resolution, overload choice and argument reading in that order, since each step needs the result
 * of the one before. An entry becomes a ContentCall only when its own local report stays empty;
 * otherwise a BrokenCall takes its place and the problems reach the caller as wiring problems. The
 * same shape bits serve overload choice and the table check.
 */
#include "engine/content/internal/EventReader.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/ContentCall.h"
#include "engine/core/SceneObject.h"
#include "engine/signals/EventBase.h"

namespace engine::content {
namespace {

/// The JSON shapes argument values are written in; a parameter accepts one or more of them.
enum Shape : unsigned {
    // One bit per shape, so a set of shapes is an OR and a match is a nonzero AND. A Color
    // parameter is kString | kArray = 4 | 8 = 12; a JSON array is 8, and 12 & 8 = 8, so it fits.
    kBool = 1u << 0,
    kNumber = 1u << 1,
    kString = 1u << 2,
    kArray = 1u << 3,
    kReference = 1u << 4,     ///< {"ref": …}
    kAssetName = 1u << 5,     ///< {"asset": …}
    kTemplateName = 1u << 6,  ///< {"template": …}
    kObject = 1u << 7,        ///< any other object: a struct's fields
    kNull = 1u << 8,
};

// The set of shapes a parameter of this type can be written in. Zero means no JSON value fits it,
// which MethodTableProblems reports.
unsigned ShapesOf(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::Bool: return kBool;
        case ValueKind::Integer:
        case ValueKind::Float:
        case ValueKind::Double: return kNumber;
        case ValueKind::String:
        case ValueKind::Enum: return kString;
        // A colour overlaps both strings and arrays, so an overload taking one is not told apart
        // from an overload taking a string, a vector or a list in the same position.
        case ValueKind::Color: return kString | kArray;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion:
        case ValueKind::List: return kArray;
        case ValueKind::ObjectRef:
        // Null is accepted for each reference kind, so two overloads that differ only in which
        // kind of reference they take still overlap.
        case ValueKind::ComponentRef: return kReference | kNull;
        case ValueKind::AssetRef: return kAssetName | kNull;
        case ValueKind::TemplateRef: return kTemplateName | kNull;
        case ValueKind::Struct: return kObject;
        case ValueKind::Event: return 0;
    }
    // Reached only by a value outside the listed kinds. With no default case in the switch,
    // compilers can warn when a new kind is not handled here.
    return 0;
}

// Gives exactly one bit, unlike ShapesOf, because a written value has a single shape.
unsigned ShapeOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean: return kBool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return kNumber;
        case Json::value_t::string: return kString;
        case Json::value_t::array: return kArray;
        case Json::value_t::object:
            // The keys are tested in this order and other keys are ignored, so {"ref": "a",
            // "component": "B"} counts as a reference. Only an object with none of the three
            // counts as a struct.
            return json.contains("ref") ? kReference : json.contains("asset") ? kAssetName
                                                   : json.contains("template") ? kTemplateName
                                                                               : kObject;
        default: return kNull;
    }
}

/// `{"event": <index>}`: the argument is the invoking event's own argument of that index.
const Json* EventArgumentMarker(const Json& json) {
    // An object with further keys is not a marker and is read as an ordinary value. The key is
    // checked before the lookup because indexing a const JSON object with a missing key is
    // undefined. The result points into `json`.
    if (!json.is_object() || json.size() != 1 || !json.contains("event")) return nullptr;
    return &json["event"];
}

/// The event argument index a marker names, or -1 when it names none of `event`'s arguments.
int EventArgumentIndex(const Json& marker, const ValueType& event) {
    // The comparison is made in 64 bits before narrowing to int, so a huge index can't wrap round
    // to a valid one. With two event arguments, 0 and 1 pass, while 2, -1, 1.0 and "0" all give
    // -1.
    if (!marker.is_number_unsigned() || marker.get<std::uint64_t>() >= event.eventArguments.size()) return -1;
    return marker.get<int>();
}

/// Whether `json` can be an argument for `parameter` of a call wired to `event`.
bool Accepts(const ValueType& parameter, const Json& json, const ValueType& event) {
    if (const Json* marker = EventArgumentMarker(json)) {
        const int index = EventArgumentIndex(*marker, event);
        // Compares addresses, so the event must pass the very ValueType object the parameter uses;
        // two types of the same kind are not enough.
        return index >= 0 && event.eventArguments[static_cast<std::size_t>(index)] == &parameter;
    }
    // Looks at the shape only: a string fits every enum parameter here, whatever name it holds.
    return (ShapesOf(parameter) & ShapeOf(json)) != 0;
}

std::string TypeName(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    return info ? std::string(info->shortName()) : TypeRegistry::NameOf(type);
}

// Writes the method as messages show it: a Spawn with an Integer and a Color parameter becomes
// "Spawn(whole number, colour)".
std::string Signature(const Method& method) {
    std::string text = method.name() + "(";
    for (std::size_t i = 0; i < method.parameters().size(); ++i)
        text += (i ? ", " : "") + DescribeKind(*method.parameters()[i]);
    return text + ")";
}

std::string ArgumentCounts(const std::vector<const Method*>& overloads) {
    // The set sorts the counts and drops repeats, so overloads taking 3, 1, 2 and 1 arguments are
    // described as "1, 2 or 3 arguments".
    std::set<std::size_t> counts;
    for (const Method* method : overloads) counts.insert(method->parameters().size());
    std::string text;
    std::size_t written = 0;
    for (const std::size_t count : counts) {
        // Nothing goes before the first count, " or " before the last and a comma before those
        // between. For three counts, " or " comes at written = 2, as 2 + 1 == 3.
        text += written == 0 ? "" : written + 1 == counts.size() ? " or " : ", ";
        text += std::to_string(count);
        ++written;
    }
    return text + (counts.size() == 1 && *counts.begin() == 1 ? " argument" : " arguments");
}

/// A resolved call target and the type whose methods it offers.
struct Target {
    // The type methods are looked up on. For a component target it is the type named in the JSON,
    // not the component's concrete type.
    const TypeInfo* type = nullptr;
    // Filled with an object reference and a null type, or, for an "instance" target, with an empty
    // reference and the type.
    CallTarget target;
};

constexpr std::string_view kTargetForms =
    R"({"ref": "<id>"}, {"ref": "<id>", "component": "<Type>"}, {"asset": "<resource name>"} or {"instance": "<Type>"})";

/// Resolves a call's "target"; false, with the problem reported, when it names nothing callable.
bool ResolveTarget(const Json& json, ReadContext& c, Target& out) {
    // Returns false so that a failing check can report and leave in one statement.
    const auto problem = [&](std::string message) {
        c.problems.Add(c.where, message);
        return false;
    };
    // Stops at the first unexpected key, so one message is given however many there are.
    const auto onlyKeys = [&](std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, unused] : json.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                return problem("unexpected key " + Quote(key) + " in a call target");
        return true;
    };
    // Null both when the key is absent and when its value is not a string, so {"ref": 5} ends in
    // the general message listing the accepted forms.
    const auto stringOf = [&](const char* key) -> const std::string* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    if (!json.is_object()) return problem("expected a call target " + std::string(kTargetForms) + ", got " + DescribeJson(json));
    // The forms are tried in the order instance, asset, ref. Each then refuses foreign keys, so
    // {"instance": "A", "ref": "b"} is reported for "ref" rather than silently picking one.
    if (const std::string* name = stringOf("instance")) {
        if (!onlyKeys({"instance"})) return false;
        const TypeInfo* type = TypeRegistry::Find(*name);
        if (!type) return problem("unknown type " + Quote(*name));
        if (!type->hasInstance()) return problem(*name + " has no single live instance to call");
        // Only the type is stored; no object is captured while reading.
        out = {type, {{}, type}};
        return true;
    }
    if (const std::string* name = stringOf("asset")) {
        if (!onlyKeys({"asset"})) return false;
        if (!c.library) return problem("no assets folder is open (Content::Initialise) to resolve it");
        // Loading reports into this call's own report, so a problem added there makes the call a
        // broken one even if an asset comes back.
        const Lookup<Asset*> asset = c.library->LoadAsset(*name, c.problems);
        if (!asset.error.empty()) return problem(asset.error);
        if (!asset.found) return problem("no resource " + Quote(*name));
        const TypeInfo* type = TypeRegistry::Of(*asset.value);
        if (!type) return problem("resource " + Quote(*name) + " is of an unregistered type");
        out = {type, {Ref<Object>(asset.value), nullptr}};
        return true;
    }
    const std::string* id = stringOf("ref");
    if (!id) return problem("expected a call target " + std::string(kTargetForms) + ", got " + DescribeJson(json));
    if (!onlyKeys({"ref", "component"})) return false;
    if (!c.ids) return problem("object references only resolve inside scenes and templates");
    const auto found = c.ids->find(*id);
    if (found == c.ids->end()) return problem("no object with id " + Quote(*id));
    // This is a failure with nothing added to the report, and ReadCall has a fallback text for it.
    if (!found->second) return false;  // the object failed to build: its own problem says why
    SceneObject& object = *found->second;
    const auto component = json.find("component");
    if (component == json.end()) {
        out = {TypeRegistry::Of<SceneObject>(), {Ref<Object>(&object), nullptr}};
        // The right side runs only when SceneObject has no type information; it reports that and
        // yields false.
        return out.type != nullptr || problem("scene objects have no callable methods registered");
    }
    if (!component->is_string()) return problem("expected a component type name in \"component\", got " + DescribeJson(*component));
    const std::string& typeName = component->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind() != TypeKind::Component) return problem("unknown component type " + Quote(typeName));
    // The first component in index order that is an instance of the named type wins when several
    // match.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (!type->IsInstance(*object.GetComponentAt(i))) continue;
        out = {type, {Ref<Object>(object.GetComponentAt(i)), nullptr}};
        return true;
    }
    return problem("object " + Quote(*id) + " has no " + typeName);
}

/// Picks the overload of `name` that the arguments' kinds fit; nullptr, with the problem reported,
/// when none does. With one overload of the right count its argument problems say what is wrong.
const Method* ChooseMethod(const TypeInfo& type, const std::string& name, const Json& args, const ValueType& event,
                           ReadContext& c) {
    // Narrows by name, then by argument count, then by shape, with a separate message for each
    // stage. Given Set(Integer) and Set(String), the argument "a" has shape 4: 2 & 4 = 0 rules out
    // the first and 4 & 4 = 4 picks the second.
    const std::vector<const Method*> overloads = type.FindMethods(name);
    if (overloads.empty()) {
        c.problems.Add(c.where, std::string(type.shortName()) + " has no method " + Quote(name));
        return nullptr;
    }
    std::vector<const Method*> counted;
    std::copy_if(overloads.begin(), overloads.end(), std::back_inserter(counted),
                 [&](const Method* m) { return m->parameters().size() == args.size(); });
    if (counted.empty()) {
        c.problems.Add(c.where, std::string(type.shortName()) + "." + name + " takes " + ArgumentCounts(overloads) +
                                    ", got " + std::to_string(args.size()));
        return nullptr;
    }
    // A lone candidate is returned without checking shapes, so that ReadArguments can name the
    // exact argument that is wrong.
    if (counted.size() == 1) return counted.front();
    // The first fitting overload wins, so order matters only where two overlap, the case
    // MethodTableProblems reports.
    for (const Method* method : counted) {
        bool fits = true;
        for (std::size_t i = 0; i < args.size() && fits; ++i) fits = Accepts(*method->parameters()[i], args[i], event);
        if (fits) return method;
    }
    std::string offered;
    for (const Method* method : counted) offered += (offered.empty() ? "" : ", ") + Signature(*method);
    c.problems.Add(c.where, "no " + std::string(type.shortName()) + "." + name + " takes these arguments; there are " + offered);
    return nullptr;
}

/// Reads the arguments of `method`; false when one is wrong (reported).
bool ReadArguments(const Method& method, const Json& args, const ValueType& event, ReadContext& c, int depth,
                   std::vector<CallArgument>& out) {
    // This step and the one in the loop nest, giving paths such as "Button.onClick[0].args[1]".
    const FieldStep list(c.where, "args");
    // Only problems added from here on decide the result, since the report may already hold
    // others, such as an unknown key of the call.
    const std::size_t problemsBefore = c.problems.count();
    // Carries on after a bad argument so that all are reported together. `out` may then be shorter
    // than `args`, and the caller discards it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const FieldStep step(c.where, i);
        // Relies on ChooseMethod having matched the number of parameters to the size of `args`.
        const ValueType& parameter = *method.parameters()[i];
        if (const Json* marker = EventArgumentMarker(args[i])) {
            const int index = EventArgumentIndex(*marker, event);
            if (index < 0) {
                std::string passes;
                for (const ValueType* argument : event.eventArguments)
                    passes += (passes.empty() ? "" : ", ") + DescribeKind(*argument);
                c.problems.Add(c.where, "the event passes (" + passes + "), it has no argument " + marker->dump());
            } else if (event.eventArguments[static_cast<std::size_t>(index)] != &parameter) {
                c.problems.Add(c.where, "the event's argument " + std::to_string(index) + " is a " +
                                            DescribeKind(*event.eventArguments[static_cast<std::size_t>(index)]) +
                                            ", " + method.name() + " takes a " + DescribeKind(parameter) + " here");
            } else {
                // Stores the index instead of a value, because the value is known only when the
                // event is invoked.
                out.emplace_back(parameter, index);
            }
            continue;
        }
        // The argument is added first because ReadValue writes into the storage it owns.
        out.emplace_back(parameter);
        ReadValue(parameter, args[i], out.back().value(), c, depth + 1);
    }
    return c.problems.count() == problemsBefore;
}

/// One entry of an event's list, appended to `calls` as a wired or a broken call.
void ReadCall(const Json& entry, const ValueType& event, ReadContext& outer, int depth,
              std::vector<std::unique_ptr<BoundCall>>& calls) {
    // A report for this entry alone, so that its problems can be counted, summarised and passed on
    // without failing the file.
    ProblemReport local;
    ReadContext c{local, outer.where, outer.library, outer.ids};
    // Taken before any step is added, so that it names the whole entry, such as
    // "Button.onClick[0]", rather than a key inside it.
    const std::string place = DescribePlace(c.where);
    // Each failure returns null from here, which leaves a single place below that builds the
    // broken call.
    const auto wire = [&]() -> std::unique_ptr<BoundCall> {
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("call")) {
            c.problems.Add(c.where, R"(expected a call {"target": …, "call": "<Method>", "args": [ … ]}, got )" +
                                        DescribeJson(entry));
            return nullptr;
        }
        // Unknown keys don't stop the reading, so later mistakes are reported too, but they still
        // prevent the call through the final check of `local`.
        for (const auto& [key, unused] : entry.items()) {
            if (key == "target" || key == "call" || key == "args") continue;
            const FieldStep step(c.where, key);
            c.problems.Add(c.where, "not a key of a call");
        }
        Target target;
        {
            // The braces end this step before the next begins; otherwise later paths would keep
            // "target" in them.
            const FieldStep step(c.where, "target");
            if (!ResolveTarget(entry["target"], c, target)) return nullptr;
        }
        // A missing "args" means an empty list. The shared static gives the reference below
        // something that outlives the call.
        static const Json kNoArguments = Json::array();
        const auto argsEntry = entry.find("args");
        const Json& args = argsEntry == entry.end() ? kNoArguments : *argsEntry;
        // Checked before the method is chosen, because overloads are picked by the size of this
        // list.
        if (!args.is_array()) {
            const FieldStep step(c.where, "args");
            c.problems.Add(c.where, "expected a list of arguments, got " + DescribeJson(args));
            return nullptr;
        }
        const Method* method = nullptr;
        {
            const FieldStep step(c.where, "call");
            const Json& call = entry["call"];
            if (!call.is_string()) {
                c.problems.Add(c.where, "expected a method name, got " + DescribeJson(call));
                return nullptr;
            }
            method = ChooseMethod(*target.type, call.get_ref<const std::string&>(), args, event, c);
        }
        std::vector<CallArgument> arguments;
        // The order matters: arguments are read only once a method is known, and `local` is looked
        // at last, when all steps have reported.
        if (!method || !ReadArguments(*method, args, event, c, depth, arguments) || !local.empty()) return nullptr;
        return std::make_unique<ContentCall>(std::move(target.target), *method, std::move(arguments), place);
    };
    std::unique_ptr<BoundCall> call = wire();
    if (call && local.empty()) {
        calls.push_back(std::move(call));
        return;
    }
    // The fallback covers a target whose object failed to build, which adds no problem of its own.
    // This text must be made before Take empties the report.
    std::string broken = local.problems().empty() ? place + ": this call can't be made" : local.problems().front();
    // Three problems give the first one followed by "(and 2 more problems)".
    if (local.count() > 1) broken += " (and " + std::to_string(local.count() - 1) + " more problems)";
    for (const std::string& problem : local.Take()) outer.problems.AddBinding(problem);
    // The broken call takes the entry's position, so the list keeps the order written in content.
    calls.push_back(std::make_unique<BrokenCall>(std::move(broken)));
}

}  // namespace

std::string DescribeKind(const ValueType& type) {
    switch (type.kind) {
        case ValueKind::Bool: return "bool";
        case ValueKind::Integer: return "whole number";
        case ValueKind::Float:
        case ValueKind::Double: return "number";
        case ValueKind::String: return "string";
        case ValueKind::Vector2: return "Vector2";
        case ValueKind::Vector3: return "Vector3";
        case ValueKind::Vector4: return "Vector4";
        case ValueKind::Quaternion: return "rotation";
        case ValueKind::Color: return "colour";
        // An enum value is written as a string, so messages ask for a name.
        case ValueKind::Enum: return "name";
        case ValueKind::ObjectRef: return "object";
        case ValueKind::ComponentRef:
        case ValueKind::Struct: return TypeName(type.target);
        case ValueKind::AssetRef: return TypeName(type.target) + " asset";
        case ValueKind::TemplateRef: return "template";
        // Recurses into the element type: a list of lists of integers reads "list of list of whole
        // number".
        case ValueKind::List: return "list of " + DescribeKind(*type.element);
        case ValueKind::Event: return "event";
    }
    return "value";
}

void ReadEvent(const ValueType& type, const Json& json, void* value, ReadContext& c, int depth) {
    std::vector<std::unique_ptr<BoundCall>> calls;
    if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            const FieldStep step(c.where, i);
            ReadCall(json[i], type, c, depth, calls);
        }
    } else if (!json.is_null()) {
        // A value of the wrong shape counts as a wiring problem and does not fail the file.
        // AddBinding takes finished text, so the place is put in here.
        c.problems.AddBinding(DescribeProblem(c.where, "expected a list of calls, got " + DescribeJson(json)));
    }
    // Runs for every input: null or a value of the wrong shape hands over an empty list.
    type.asEvent(value)->SetBoundCalls(std::move(calls));
}

std::vector<std::string> MethodTableProblems(const TypeInfo& type) {
    std::vector<std::string> problems;
    const std::vector<Method>& own = type.ownMethods();
    for (std::size_t i = 0; i < own.size(); ++i) {
        const Method& method = own[i];
        const std::string where = type.name() + "." + Signature(method);
        // A parameter with no shapes could never be given a written value, so it is reported even
        // if the method has no other overload.
        for (std::size_t p = 0; p < method.parameters().size(); ++p)
            if (ShapesOf(*method.parameters()[p]) == 0)
                problems.push_back(where + ": parameter " + std::to_string(p) + " can't be written in content");
        for (const Method* other : type.FindMethods(method.name())) {
            // Matched by address. If own methods 0 and 2 share a name, the pair is compared at i =
            // 0 and skipped at i = 2; a method found outside the own list is compared every time.
            const auto ownIndex = std::find_if(own.begin(), own.end(), [&](const Method& m) { return &m == other; });
            // Own pairs are told once, by the earlier of the two.
            if (ownIndex != own.end() && static_cast<std::size_t>(ownIndex - own.begin()) <= i) continue;
            if (other->parameters().size() != method.parameters().size()) continue;
            bool apart = false;
            // One position without a common shape is enough to separate two overloads. Integer
            // against String gives 2 & 4 = 0, which is apart. An object against an asset gives (16
            // | 256) & (32 | 256) = 256, since null fits both. Two overloads without parameters
            // are never apart.
            for (std::size_t p = 0; p < method.parameters().size() && !apart; ++p)
                apart = (ShapesOf(*method.parameters()[p]) & ShapesOf(*other->parameters()[p])) == 0;
            if (!apart)
                problems.push_back(where + " and " + Signature(*other) +
                                   " take arguments of the same kinds: content can't tell them apart");
        }
    }
    return problems;
}

}  // namespace engine::content
