/*
 * Turns the JSON entries of a scene or template file into live objects, in two passes over one
 * builder. Build dispatches each entry to BuildObject or BuildInstance and recurses through
 * AddChildren; components are attached on the way but only queued in pending_, with their fields
 * left for ReadComponentFields, which must run after the trees are built so that ids_ is complete.
 * BuildTemplate runs both passes with a builder of its own, so a nested template has separate ids,
 * queue and counters while sharing the problem report and the chain of open templates. It also
 * decides when the values of a build are recorded and when a later copy takes them in place of the
 * JSON.
 */
#include "engine/content/internal/TreeBuilder.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::content {
namespace {

// Both transform keys are listed although an entry may use just one: CheckKeys looks at keys
// singly, and BuildObject reports the clash.
constexpr std::string_view kObjectKeys[] = {"id",        "name",          "tag",        "layer",   "active",
                                            "transform", "rectTransform", "components", "children"};
// "components" and "children" are left out because an instance gets both from its template;
// CheckKeys reports them if they are given here.
constexpr std::string_view kInstanceKeys[] = {"template", "id",        "name",         "tag",
                                              "layer",    "active",    "transform",    "rectTransform"};

// "Level/Door" and "Handle" give "Level/Door/Handle", 10 + 1 + 6 = 17 characters reserved up
// front. With an empty parent path the name stands alone, without a leading slash.
std::string JoinPath(std::string_view parentPath, std::string_view name) {
    if (parentPath.empty()) return std::string(name);
    std::string path;
    path.reserve(parentPath.size() + 1 + name.size());
    return path.append(parentPath).append("/").append(name);
}

/// A string member of an entry, or nullptr when absent or not a string.
const std::string* StringMember(const Json& entry, const char* key) {
    // A wrong type passes silently here, because callers need a name or path before they have a
    // Location to report at. For "name", "id" and "template" the problem is added later through
    // Member, for a component's "type" by AddComponents.
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Walks up the base types so that types derived from Transform count too. It only selects the
// message in AddComponents; it doesn't decide whether a component is made.
bool IsTransformType(const TypeInfo& type) {
    for (const TypeInfo* t = &type; t; t = t->base())
        if (t->cppType() == typeid(Transform)) return true;
    return false;
}

void CheckKeys(const Json& entry, std::span<const std::string_view> allowed, std::string_view what,
               ProblemReport& problems, Location& where) {
    for (const auto& [key, unused] : entry.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        const FieldStep step(where, key);
        problems.Add(where, "not a key of " + std::string(what));
    }
}

/// Checks that an optional member has the JSON type `is` accepts; a wrong one is a problem.
template <class Is>
const Json* Member(const Json& entry, const char* key, Is is, std::string_view expected, ProblemReport& problems,
                   Location& where) {
    // An absent member gives nullptr without a problem, a mistyped one gives nullptr with a
    // problem, so callers can treat nullptr as "nothing to apply". A JSON null counts as mistyped:
    // "tag": null reports "expected a tag, got null".
    const auto it = entry.find(key);
    if (it == entry.end()) return nullptr;
    if (((*it).*is)()) return &*it;
    const FieldStep step(where, key);
    problems.Add(where, "expected " + std::string(expected) + ", got " + DescribeJson(*it));
    return nullptr;
}

}  // namespace

// The report and the chain are held by reference and must outlive the builder. `library` may be
// null, in which case template instances are reported instead of built.
TreeBuilder::TreeBuilder(std::string fileLabel, ContentLibrary* library, ProblemReport& problems, TemplateChain& chain)
    : label_(std::move(fileLabel)), library_(library), problems_(problems), chain_(chain) {}

SceneObject* TreeBuilder::Build(const Json& entry, Scene& scene, Transform* parent, std::string_view parentPath,
                                int depth) {
    // Children and template instances both add one to `depth`, so the limit covers their combined
    // nesting: depth 200 is still built, 201 is refused. The check comes before any object is
    // created, so nothing has to be undone.
    if (depth > kMaxObjectDepth) {
        problems_.Add({label_, parentPath, {}}, "objects are nested too deeply");
        return nullptr;
    }
    const std::string* name = StringMember(entry, "name");
    const std::string* id = StringMember(entry, "id");
    // Tests for the key alone, not for a string, so that {"template": 5} goes to BuildInstance and
    // is reported there as a bad template path.
    if (entry.contains("template")) {
        const std::string* path = StringMember(entry, "template");
        // Serves the path in messages only, since the root's real name isn't known before the
        // template is built. An instance with id "c1" and no name under "Level" is reported as
        // "Level/c1", yet its object keeps the template's name.
        const std::string fallback = id ? *id : path ? *path : "template instance";
        return BuildInstance(entry, scene, parent, JoinPath(parentPath, name ? *name : fallback), depth);
    }
    const std::string objectName = name ? *name : id ? *id : "SceneObject";
    return BuildObject(entry, scene, parent, objectName, JoinPath(parentPath, objectName), depth);
}

SceneObject* TreeBuilder::BuildObject(const Json& entry, Scene& scene, Transform* parent, const std::string& name,
                                      const std::string& path, int depth) {
    Location where{label_, path, {}};
    CheckKeys(entry, kObjectKeys, "an object entry", problems_, where);
    Member(entry, "name", &Json::is_string, "a name", problems_, where);
    // "rectTransform" decides the kind of object, so when both keys are present the UI form wins.
    // The build carries on after the problem so that the rest of the entry is checked in the same
    // run.
    const bool ui = entry.contains("rectTransform");
    if (ui && entry.contains("transform")) {
        const FieldStep step(where, "rectTransform");
        problems_.Add(where, "an object has a \"transform\" or a \"rectTransform\", not both");
    }
    SceneObject* object = ui ? SceneObject::CreateUI(name, &scene) : SceneObject::Create(name, &scene);
    if (parent) object->transform().SetParent(parent, false);
    RegisterId(entry, object, where);
    ApplyObjectSettings(entry, *object, where);
    AddComponents(entry, *object, where);
    AddChildren(entry, *object, where, depth);
    return object;
}

SceneObject* TreeBuilder::BuildInstance(const Json& entry, Scene& scene, Transform* parent, const std::string& path,
                                        int depth) {
    Location where{label_, path, {}};
    CheckKeys(entry, kInstanceKeys, "a template instance", problems_, where);
    const Json* templatePath = Member(entry, "template", &Json::is_string, "a template path", problems_, where);
    const Json* name = Member(entry, "name", &Json::is_string, "a name", problems_, where);
    SceneObject* root = nullptr;
    if (templatePath && library_) {
        const std::string& wanted = templatePath->get_ref<const std::string&>();
        const FieldStep step(where, "template");
        // Looked up before the chain test, which compares template addresses. If A holds an
        // instance of B and B one of A, the chain is [A, B] when A comes up again, and the inner
        // instance is refused instead of recursing.
        const auto found = library_->LoadTemplate(TemplateFolder::Templates, wanted, problems_);
        if (!found.error.empty())
            problems_.Add(where, found.error);
        else if (!found.found)
            problems_.Add(where, "no template " + Quote(wanted));
        else if (std::find(chain_.begin(), chain_.end(), found.value.get()) != chain_.end())
            problems_.Add(where, "template " + Quote(wanted) + " contains itself");
        else
            root = BuildTemplate(*found.value, scene, parent, problems_, chain_, depth + 1);
    } else if (templatePath) {
        problems_.Add(where, "no assets folder is open (Content::Initialise) to find its template");
    }
    // Registered even when `root` is null: the id then maps to nullptr, and ReadSceneReference
    // passes over references to it quietly instead of adding "no object with id" for a failure
    // already reported.
    RegisterId(entry, root, where);
    if (!root) return nullptr;
    // The instance's own settings come last, on top of a root whose template is completely built,
    // so they override it. Whatever the entry leaves out stays as the template set it.
    if (name) root->SetName(name->get<std::string>());
    ApplyObjectSettings(entry, *root, where);
    return root;
}

void TreeBuilder::ApplyObjectSettings(const Json& entry, SceneObject& object, Location& where) {
    if (const Json* tag = Member(entry, "tag", &Json::is_string, "a tag", problems_, where))
        object.SetTag(tag->get<std::string>());
    if (const Json* layer = Member(entry, "layer", &Json::is_number_integer, "a layer 0..31", problems_, where)) {
        // JSON reads non-negative integers as unsigned and negative ones as signed.
        if (layer->is_number_unsigned() && layer->get<std::uint64_t>() <= 31) {
            // Converted to int only after the range test on the full 64-bit value; 4294967296
            // narrowed first would become 0 and pass as a layer.
            object.SetLayer(layer->get<int>());
        } else {
            const FieldStep step(where, "layer");
            problems_.Add(where, "expected a layer 0..31, got " + layer->dump());
        }
    }
    if (const Json* active = Member(entry, "active", &Json::is_boolean, "true or false", problems_, where))
        object.SetActive(active->get<bool>());
    // The key only says that there is an entry; the fields come from the type of the transform the
    // object really has. An instance therefore can't change the kind of transform its template
    // made.
    for (const char* key : {"transform", "rectTransform"}) {
        const auto it = entry.find(key);
        if (it == entry.end()) continue;
        Transform& transform = object.transform();
        const TypeInfo* type = TransformType(transform);
        const FieldStep step(where, type->shortName());
        ReadContext context = Context(where);
        void* owner = type->FromObject(transform);
        // Advances once for each transform entry, whether its values come from `kept_` or from
        // JSON. The index pairs an entry with the one recorded at the same place in an earlier
        // build, and BuildTemplate compares the total with what was recorded.
        const std::size_t index = transformsRead_++;
        if (kept_ && kept_->Fits(TemplateValues::Part::Transforms, index, *type)) {
            kept_->Apply(TemplateValues::Part::Transforms, index, owner, context);
            continue;
        }
        if (record_) record_->Begin(TemplateValues::Part::Transforms, *type, owner);
        ReadFields(*type, owner, *it, context, 0, {}, keep_);
    }
}

const TypeInfo* TreeBuilder::TransformType(const Transform& transform) {
    const std::type_info& cppType = typeid(transform);
    // Compares type_info addresses, which is cheap. Should one type have two addresses, the only
    // cost is another registry lookup, as the result is the same.
    if (&cppType == lastTransform_.cppType) return lastTransform_.type;
    lastTransform_ = {&cppType, TypeRegistry::Of(transform)};
    return lastTransform_.type;
}

void TreeBuilder::AddComponents(const Json& entry, SceneObject& object, Location& where) {
    const Json* components = Member(entry, "components", &Json::is_array, "a list of components", problems_, where);
    if (!components) return;
    for (std::size_t i = 0; i < components->size(); ++i) {
        const Json& component = (*components)[i];
        const FieldStep list(where, "components");
        const FieldStep index(where, i);
        const std::string* typeName = component.is_object() ? StringMember(component, "type") : nullptr;
        if (!typeName) {
            problems_.Add(where, R"(expected a component {"type": "<Type>", …fields…})");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(*typeName);
        std::unique_ptr<Component> made = type && type->kind() == TypeKind::Component ? type->NewComponent() : nullptr;
        if (!made) {
            // The order of the tests matters: `type` is dereferenced only once it is known not to
            // be null, and the last message is what remains for a component type whose
            // NewComponent gave nothing.
            problems_.Add(where, !type                                ? "unknown component type " + Quote(*typeName)
                                 : type->kind() != TypeKind::Component ? *typeName + " is not a component type"
                                 : IsTransformType(*type) ? "the transform is the object's \"transform\" entry, not a component"
                                                          : *typeName + " can't be created (abstract or no default constructor)");
            continue;
        }
        // The path is copied because `where` describes a call that has returned by the second
        // pass. The entry is kept as a bare pointer, so the JSON must stay alive and unmoved until
        // ReadComponentFields has run.
        if (Component* attached = object.AttachComponent(std::move(made)))
            pending_.push_back({Ref<Component>(attached), type, &component, std::string(where.object)});
    }
}

void TreeBuilder::AddChildren(const Json& entry, SceneObject& object, Location& where, int depth) {
    const Json* children = Member(entry, "children", &Json::is_array, "a list of object entries", problems_, where);
    if (!children) return;
    for (std::size_t i = 0; i < children->size(); ++i) {
        const Json& child = (*children)[i];
        if (child.is_object()) {
            // The result can be ignored: a child that couldn't be made has added its problem, and
            // its siblings are still built.
            Build(child, *object.scene(), &object.transform(), where.object, depth + 1);
            continue;
        }
        const FieldStep list(where, "children");
        const FieldStep index(where, i);
        problems_.Add(where, "expected an object entry, got " + DescribeJson(child));
    }
}

void TreeBuilder::RegisterId(const Json& entry, SceneObject* object, Location& where) {
    const Json* id = Member(entry, "id", &Json::is_string, "an id string", problems_, where);
    if (!id) return;
    // On a duplicate, emplace leaves the first object in place, so references keep resolving to
    // that one while the problem is reported.
    if (!ids_.emplace(id->get<std::string>(), object).second) {
        const FieldStep step(where, "id");
        problems_.Add(where, "duplicate id " + Quote(id->get_ref<const std::string&>()));
    }
}

void TreeBuilder::ReadComponentFields() {
    constexpr auto kComponents = TemplateValues::Part::Components;
    // Kept values are matched by position, so a different number of components rules them out for
    // the whole tree. Fits then checks the type at each index, and one that doesn't fit is read
    // from JSON.
    const bool useKept = kept_ && kept_->count(kComponents) == pending_.size();
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const PendingComponent& pending = pending_[i];
        Component* component = pending.component.Get();
        // A component destroyed since the first pass is skipped without a Begin. The recorded
        // count then falls short of the number built, and BuildTemplate drops the recording, whose
        // positions would be shifted.
        if (!component) continue;
        Location where{label_, pending.objectPath, {}};
        const FieldStep step(where, pending.type->shortName());
        ReadContext context = Context(where);
        void* owner = pending.type->FromObject(*component);
        if (useKept && kept_->Fits(kComponents, i, *pending.type)) {
            kept_->Apply(kComponents, i, owner, context);
            continue;
        }
        if (record_) record_->Begin(kComponents, *pending.type, owner);
        // "type" is reserved because AddComponents has used it already; otherwise it would be
        // reported as an unknown field.
        ReadFields(*pending.type, owner, *pending.entry, context, 0, "type", keep_);
    }
    pending_.clear();
}

SceneObject* TreeBuilder::BuildTemplate(const Template& source, Scene& scene, Transform* parent,
                                        ProblemReport& problems, TemplateChain& chain, int depth) {
    // The locked pointer is held to the end of the function, so the library can't go away while
    // the builder uses it through a raw pointer.
    const std::shared_ptr<ContentLibrary> library = source.document().library.lock();
    if (!library) {
        problems.Add({source.fileLabel(), {}, {}}, "its assets folder was closed (Content::Shutdown)");
        return nullptr;
    }
    // The report is shared with the caller and may hold problems already, so this build is judged
    // by the difference. A nested template that fails raises the same count, and the templates
    // around it are discarded as well.
    const std::size_t problemsBefore = problems.count();
    const std::size_t warningsBefore = problems.warnings().size();
    const TemplateDocument& document = source.document();
    const TemplateValues* kept = document.values.get();
    // Recording waits until one clean build has shown that it is worthwhile. The first clean build
    // only sets `builtClean`, the second records and stores its values, and from the third on
    // `kept` is set and no recording is made.
    std::unique_ptr<TemplateValues> record = kept || !document.builtClean ? nullptr : std::make_unique<TemplateValues>();
    // Pushed before the first pass, where nested instances check the chain, and popped on the
    // single way out of both passes, so the caller finds its chain unchanged.
    chain.push_back(&source);
    TreeBuilder builder(source.fileLabel(), library.get(), problems, chain);
    builder.kept_ = kept;
    builder.record_ = record.get();
    if (record)
        builder.keep_ = [kept = record.get()](const Field& field, const void* owner, const Json& json, const void* value) {
            kept->Keep(field, owner, json, value);
        };
    const Ref<SceneObject> root(builder.Build(document.root, scene, parent, {}, depth));
    // Taken before the second pass, which empties `pending_`.
    const std::size_t componentsBuilt = builder.pending_.size();
    builder.ReadComponentFields();
    chain.pop_back();
    if (problems.count() == problemsBefore) {
        // Values are kept only from a build that read every transform and component and logged
        // nothing, so that a later copy given them is the same copy, with the same messages.
        constexpr auto kComponents = TemplateValues::Part::Components;
        const bool clean = root && problems.warnings().size() == warningsBefore;
        if (record && clean && record->count(kComponents) == componentsBuilt &&
            record->count(TemplateValues::Part::Transforms) == builder.transformsRead_)
            document.values = std::move(record);
        // Once set it stays set: a later build with warnings doesn't take it back.
        document.builtClean = document.builtClean || clean;
        return root.Get();
    }
    // Objects of nested instances hang under this root, so destroying it takes them along. The
    // caller gets nullptr and the problems stay in the report.
    Object::DestroyImmediate(root.Get());
    return nullptr;
}

}  // namespace engine::content
