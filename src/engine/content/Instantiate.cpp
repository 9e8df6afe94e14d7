/*
 * Makes copies of templates, live object trees and settings assets. The template and tree
 * overloads narrow down to `SpawnTemplate` or `SpawnCopy`, which give `Spawn` a build step;
 * `Spawn` runs it with awakening held back, then finishes the root before anything in the tree
 * wakes. A tree built asleep is left switched off with its components prepared, until `Wake` turns
 * it on. Assets have no waking: a new one is created from its registered type and filled by
 * `CopyAssetInto`, which also refills a copy kept from before.
 */
#include "engine/content/Instantiate.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/FieldCopy.h"
#include "engine/content/internal/TreeBuilder.h"
#include "engine/content/internal/TreeCloner.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// World placement for a new root. Where it is passed as an empty optional, the root keeps the
// local values its build step gave it.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Without a parent there must be an active scene, and a given parent must belong to a scene: both
// pointers are dereferenced unchecked.
Scene& SceneFor(Transform* parent) { return parent ? *parent->sceneObject().scene() : *SceneManager::activeScene(); }

/// Whether a new copy wakes as it is made or is left switched off for `Wake`.
enum class Waking { Now, Later };

/// Lets every component of a tree built switched off make ahead what its first activation takes.
void PrepareWake(SceneObject& root) {
    std::vector<Component*> components;
    root.GetComponentsInChildren(components, true);
    // Room for the whole tree is reserved once, before the first component is prepared.
    Lifecycle::Reserve(components.size());
    for (Component* component : components) Lifecycle::Prepare(*component);
}

/// Runs `build(problems)` with awakening held back, logs its problems, names and places the new root,
/// then lets the tree wake (or switches its root off). The root, or nullptr if building failed or the
/// root destroyed itself while waking.
template <class Build>
SceneObject* Spawn(const std::optional<Pose>& pose, Build&& build, Waking waking = Waking::Now) {
    // Declared outside the block because awakening resumes at the block's closing brace: if the
    // root destroys itself there, this reference answers nullptr, where the plain pointer `made`
    // would dangle.
    Ref<SceneObject> root;
    {
        const Lifecycle::DeferAwake deferAwake;
        content::ProblemReport problems;
        SceneObject* made = build(problems);
        content::LogReport(problems);
        if (made) {
            // Name, pose and the switch-off are all applied while awakening is still held back, so
            // the first `Awake` already sees them. A template root named "Crate" becomes
            // "Crate(Clone)".
            made->SetName(made->name() + "(Clone)");
            if (pose) made->transform().SetPositionAndRotation(pose->position, pose->rotation);
            // Has to happen before the block ends; afterwards the tree would already have been
            // awakened.
            if (waking == Waking::Later) made->SetActive(false);
        }
        root = made;
    }
    if (waking == Waking::Later && root) PrepareWake(*root.Get());
    return root.Get();
}

SceneObject* SpawnTemplate(const Template& original, Transform* parent, const std::optional<Pose>& pose,
                           Waking waking = Waking::Now) {
    return Spawn(
        pose,
        [&](content::ProblemReport& problems) {
            content::TemplateChain chain;
            return content::TreeBuilder::BuildTemplate(original, SceneFor(parent), parent, problems, chain, 0);
        },
        waking);
}

SceneObject* SpawnTemplate(const TemplateRef& original, Transform* parent, const std::optional<Pose>& pose,
                           Waking waking = Waking::Now) {
    // Checked here because the reference is dereferenced below to reach the overload that takes a
    // template.
    if (!original) {
        Log::Error("Instantiate: the template reference is empty");
        return nullptr;
    }
    return SpawnTemplate(*original.get(), parent, pose, waking);
}

/// A copy of a live tree; `copied`, when given, is pointed at the copy of that original before the
/// tree wakes.
SceneObject* SpawnCopy(const SceneObject* original, Transform* parent, const std::optional<Pose>& pose,
                       const Object* copied = nullptr, Ref<Component>* copyOfCopied = nullptr) {
    if (!original) {
        Log::Error("Instantiate: the original object is null");
        return nullptr;
    }
    return Spawn(pose, [&](content::ProblemReport& problems) {
        // Maps each original to its copy; it lives only as long as this build step.
        content::CopyMap copies;
        SceneObject* root = content::CloneTree(*original, SceneFor(parent), parent, copies, problems);
        // Runs inside the build step, so the caller's reference is set before the tree wakes. The
        // cast holds because the one caller that passes `copied` passes a component, whose copy is
        // a component too.
        if (const auto copy = copies.find(copied); copyOfCopied && copy != copies.end())
            *copyOfCopied = Ref<Component>(static_cast<Component*>(copy->second));
        return root;
    });
}

}  // namespace

SceneObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return SpawnTemplate(original, parent, Pose{position, rotation});
}

SceneObject* Instantiate(const Template& original, Transform* parent) {
    return SpawnTemplate(original, parent, std::nullopt);
}

SceneObject* Instantiate(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return SpawnTemplate(original, parent, Pose{position, rotation});
}

SceneObject* Instantiate(const TemplateRef& original, Transform* parent) {
    return SpawnTemplate(original, parent, std::nullopt);
}

SceneObject* InstantiateAsleep(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return SpawnTemplate(original, parent, Pose{position, rotation}, Waking::Later);
}

SceneObject* InstantiateAsleep(const TemplateRef& original, Transform* parent) {
    return SpawnTemplate(original, parent, std::nullopt, Waking::Later);
}

void Wake(SceneObject& root) {
    // Holds every `Awake` until `SetActive` has gone through the whole tree; they run when this
    // goes out of scope, before `Wake` returns.
    const Lifecycle::DeferAwake deferAwake;
    root.SetActive(true);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return SpawnCopy(original, parent, Pose{position, rotation});
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
    return SpawnCopy(original, parent, std::nullopt);
}

Component* InstantiateComponent(const Component& original, Transform* parent) {
    // Waking may destroy the copy's component: it is read through a reference taken before.
    Ref<Component> copy;
    // The returned root is not needed: the result arrives through `copy`, which gives nullptr if
    // building failed or the component was destroyed while waking.
    SpawnCopy(&original.sceneObject(), parent, std::nullopt, &original, &copy);
    return copy.Get();
}

std::unique_ptr<Asset> InstantiateAsset(const Asset& original) {
    const TypeInfo* type = TypeRegistry::Of(original);
    // An unregistered type and a registered one that can't be created both end as a null copy, so
    // one message serves both.
    std::unique_ptr<Asset> copy = type ? type->NewAsset() : nullptr;
    if (!copy) {
        Log::Error(Log::Format("Instantiate: asset \"{0}\" of type {1} can't be copied (not a registered, creatable type)",
                               original.name(), TypeRegistry::NameOf(typeid(original))));
        return nullptr;
    }
    CopyAssetInto(original, *copy);
    return copy;
}

bool CopyAssetInto(const Asset& original, Asset& copy) {
    const TypeInfo* type = TypeRegistry::Of(original);
    // Compares exact dynamic types, so an asset of a derived type is refused as well: the
    // original's field table is used below to reach into both objects.
    if (!type || typeid(original) != typeid(copy)) {
        Log::Error(Log::Format("Instantiate: asset \"{0}\" of type {1} can't be copied into an asset of type {2}", original.name(),
                               TypeRegistry::NameOf(typeid(original)), TypeRegistry::NameOf(typeid(copy))));
        return false;
    }
    constexpr std::string_view kCloneSuffix = "(Clone)";
    // Views the copy's own name storage, so it must not be read once `TakeName` has moved that
    // string out.
    const std::string_view name = copy.name();
    // Tests for the clone name without building it. For "Level" the length must be 5 + 7 = 12,
    // which "Level(Clone)" has. The length test is needed: "Level2(Clone)" passes the prefix and
    // suffix tests but has 13 characters.
    if (!(name.size() == original.name().size() + kCloneSuffix.size() && name.starts_with(original.name()) &&
          name.ends_with(kCloneSuffix))) {
        // Written into the copy's own name storage: a copy kept for reuse keeps its room.
        std::string cloneName = copy.TakeName();
        cloneName.assign(original.name()).append(kCloneSuffix);
        copy.SetName(std::move(cloneName));
    }
    // The cast only serves `FromObject`; the original is the side read from, and the copy is the
    // side written.
    content::CopyFields(*type, type->FromObject(const_cast<Asset&>(original)), type->FromObject(copy), nullptr);
    return true;
}

}  // namespace engine

