#pragma once
#include <memory>
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

// Copies of templates and of live object trees. A copy goes under `parent` (a root of the active
// scene when null) in the parent's scene, its root named like the original with "(Clone)" appended.
// Everything is built and every field and reference set before the first `Awake`, which runs before
// the call returns; an inactive original gives an inactive copy that is not awakened. Failures log
// their problems and answer nullptr, leaving nothing behind.

/// A copy of a template placed at a world position and rotation.
SceneObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
/// A copy of a template keeping its root's local position, rotation and scale under `parent`.
SceneObject* Instantiate(const Template& original, Transform* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr);

/// A copy of a template built now and woken later: made as `Instantiate` makes it, but with its root
/// switched off, so nothing in it is awakened or takes a place in the update order. Building (objects,
/// components, fields) is the costly part of a copy; it can be done ahead, in a frame that has time.
/// Once built, every component's `PrepareWake` makes ahead what the tree's waking would allocate.
SceneObject* InstantiateAsleep(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr);
/// The same, keeping the template root's local position, rotation and scale under `parent`.
SceneObject* InstantiateAsleep(const TemplateRef& original, Transform* parent = nullptr);
/// Switches on the root of a tree made by `InstantiateAsleep`: the whole tree is active before the
/// first `Awake`, which then runs in hierarchy order (creation order, for a copy of a template), and
/// its components take their places in the update order now, as if the copy had been made now.
void Wake(SceneObject& root);

/// A copy of a live object tree at a world position and rotation. Designer fields are copied through
/// the field tables (run-time state starts at its defaults); references to objects and components
/// inside the tree point to the copies, references to anything outside keep their target.
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
/// A copy of a live object tree keeping the original's local position, rotation and scale under `parent`.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);

/// Copies the object tree a component sits on and answers the copy's matching component.
Component* InstantiateComponent(const Component& original, Transform* parent);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    return original ? static_cast<T*>(InstantiateComponent(*original, parent)) : nullptr;
}

/// A copy of a settings asset, its fields copied through its field table (asset and template
/// references inside keep their targets). The caller owns the copy; nullptr when its type is not
/// registered.
std::unique_ptr<Asset> InstantiateAsset(const Asset& original);
/// Makes `copy`, an asset of the same type made earlier, what `InstantiateAsset(original)` would
/// make: the fields copied and the copy's name. A copy that already bears that name keeps it, so a
/// copy kept for the next use is filled again without allocating. Answers false, with an error,
/// when the types differ or are not registered.
bool CopyAssetInto(const Asset& original, Asset& copy);
template <class T>
    requires std::is_base_of_v<Asset, T>
std::unique_ptr<T> Instantiate(const T* original) {
    // The copy has the original's dynamic type, so it is a T.
    return std::unique_ptr<T>(original ? static_cast<T*>(InstantiateAsset(*original).release()) : nullptr);
}

}  // namespace engine
