/*
 * Copies an object tree in two passes. CopyStructure walks the originals recursively, makes each
 * object with its transform and default-valued components, and enters every original with its copy
 * in `copies`. CloneTree then fills in the component fields, using the finished map to redirect
 * references. The order matters, because a field may refer to an object that comes later in the
 * walk.
 */
#include "engine/content/internal/TreeCloner.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine::content {
namespace {

struct ComponentCopy {
    const TypeInfo* type;
    const Component* original;
    Component* copy;
};

/// The registered type of a component, and the pointer its fields take.
void* FieldsOf(const TypeInfo& type, const Component& component) {
    // The cast is needed because FromObject takes a mutable component, while CloneTree also passes
    // originals through here as the source of a copy.
    return type.FromObject(const_cast<Component&>(component));
}

/// First pass: objects with their transforms (placed before any child exists, as a UI layout needs),
/// and components with their defaults, all recorded in `copies`. Sets `failed` on a component that
/// can't be copied and stops there.
SceneObject* CopyStructure(const SceneObject& original, Scene& scene, Transform* parent, CopyMap& copies,
                           std::vector<ComponentCopy>& components, ProblemReport& problems, bool& failed) {
    const bool ui = dynamic_cast<const RectTransform*>(&original.transform()) != nullptr;
    SceneObject* copy = ui ? SceneObject::CreateUI(original.name(), &scene) : SceneObject::Create(original.name(), &scene);
    if (parent) copy->transform().SetParent(parent, false);
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->SetActive(original.activeSelf());
    copies[&original] = copy;
    copies[&original.transform()] = &copy->transform();
    // Transform fields are copied without the map, which is still being filled at this point.
    const TypeInfo* transformType = TypeRegistry::Of(original.transform());
    CopyFields(*transformType, FieldsOf(*transformType, original.transform()), FieldsOf(*transformType, copy->transform()),
               nullptr);
    // Starts at 1 because the transform, handled above, is component 0.
    for (std::size_t i = 1; i < original.componentCount() && !failed; ++i) {
        const Component& component = *original.GetComponentAt(i);
        const TypeInfo* type = TypeRegistry::Of(component);
        std::unique_ptr<Component> fresh = type ? type->NewComponent() : nullptr;
        if (!fresh) {
            problems.AddText("Instantiate " + Quote(original.name()) + ": its component " +
                             TypeRegistry::NameOf(typeid(component)) + " can't be copied (not a registered, creatable type)");
            failed = true;
            break;
        }
        Component* attached = copy->AttachComponent(std::move(fresh));
        copies[&component] = attached;
        components.push_back({type, &component, attached});
    }
    // `failed` is shared by the whole recursion, so one bad component also ends the loops of every
    // ancestor.
    for (std::size_t i = 0; i < original.transform().childCount() && !failed; ++i)
        CopyStructure(original.transform().GetChild(i)->sceneObject(), scene, &copy->transform(), copies, components,
                      problems, failed);
    return copy;
}

}  // namespace

SceneObject* CloneTree(const SceneObject& original, Scene& scene, Transform* parent, CopyMap& copies,
                       ProblemReport& problems) {
    std::vector<ComponentCopy> components;
    bool failed = false;
    SceneObject* root = CopyStructure(original, scene, parent, copies, components, problems, failed);
    if (failed) {
        // The copies made so far hang under `root` and go with it; the map is emptied because its
        // values would point at destroyed objects.
        Object::DestroyImmediate(root);
        copies.clear();
        return nullptr;
    }
    for (const ComponentCopy& c : components)
        CopyFields(*c.type, FieldsOf(*c.type, *c.original), FieldsOf(*c.type, *c.copy), &copies);
    return root;
}

}  // namespace engine::content
