#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "brisk/pools/IPoolable.h"
#include "brisk/pools/Manager.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace BriskPools {

/// Pre-created, inactive copies of a template, handed out with `Spawn` and taken back with
/// `Despawn`, so that play creates and destroys nothing. `Pool<>` copies a scene object; `Pool<T>`
/// copies the object of a component `T` and tells copies that implement `IPoolable` when they are
/// handed out and taken back.
///
/// Inactive copies live under a holder object "Pool(<template name>)" below the `Manager`
/// singleton. Spawning hands out the oldest inactive copy first.
template <class T = engine::SceneObject>
class Pool {
    static_assert(std::is_same_v<T, engine::SceneObject> || std::is_base_of_v<engine::Component, T>,
                  "Pool<T> copies a scene object or a component");

public:
    /// Fills the pool with `size` copies of `original`. Throws `std::invalid_argument` for a missing
    /// template.
    Pool(T* inOriginal, int size, bool inAllowGrowth)
        : original(inOriginal), allowGrowth(inAllowGrowth), isIPoolable(dynamic_cast<IPoolable*>(inOriginal) != nullptr) {
        if (!inOriginal) throw std::invalid_argument("BriskPools::Pool: the template to copy is missing");
        Populate(size);
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    T* Original() const { return original.Get(); }
    bool AllowGroth() const { return allowGrowth; }
    std::size_t CountSpawned() const { return spawnedObjects.size(); }
    std::size_t CountLeft() const { return leftObjects.size(); }
    std::size_t Count() const { return CountSpawned() + CountLeft(); }
    bool Empty() const { return leftObjects.empty(); }
    /// The holder of the inactive copies, once there is one.
    engine::Transform* DespawnedParent() const { return despawnedParent.Get(); }

    /// Creates copies until the pool holds `size` in all, spawned and left together. Logs an error
    /// and creates nothing once the template is gone.
    void Populate(int size) {
        if (static_cast<long long>(Count()) >= size) return;
        T* source = original.Get();
        if (!source) {
            engine::Log::Error("Pool: the template is destroyed; no copy can be made");
            return;
        }
        engine::Transform* holder = Holder(ObjectOf(*source).name());
        const std::size_t wanted = static_cast<std::size_t>(size);
        leftObjects.reserve(wanted);
        spawnedObjects.reserve(wanted);
        while (Count() < wanted && !engine::Application::quitRequested()) {
            T* copy = Copy(*source, *holder);
            if (!copy) return;  // the engine refused the copy and logged why
            leftObjects.push_back(copy);
            engine::SceneObject& object = ObjectOf(*copy);
            object.transform().SetParent(holder);
            object.SetActive(false);
            object.SetName(ObjectOf(*source).name());
            if (isIPoolable) AsPoolable(*copy).OnDespawn();
        }
    }

    /// Hands out the oldest inactive copy, active, under `parent` (the scene root when null), at
    /// local `position` and `rotation` with local scale 1. When none is left it creates one if growth
    /// is allowed, else returns nullptr.
    T* Spawn(engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent = nullptr) {
        DropDestroyedLeft();
        if (leftObjects.empty()) {
            if (!allowGrowth) return nullptr;
            Populate(static_cast<int>(Count()) + 1);
            if (leftObjects.empty()) return nullptr;
        }
        T* copy = leftObjects.front().Get();
        leftObjects.erase(leftObjects.begin());
        spawnedObjects.push_back(copy);
        engine::SceneObject& object = ObjectOf(*copy);
        object.SetActive(true);
        engine::Transform& transform = object.transform();
        transform.SetParent(parent);
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        transform.SetLocalScale(engine::Vector3::one());
        if (isIPoolable) AsPoolable(*copy).OnSpawn();
        return copy;
    }

    /// Takes `object` back if this pool handed it out; anything else is left alone.
    void Despawn(T* object) {
        if (!object) return;
        if (std::find(spawnedObjects.begin(), spawnedObjects.end(), engine::Ref<T>(object)) == spawnedObjects.end())
            return;
        DespawnUnsafe(object);
    }

    /// Takes back every spawned copy, the last handed out first.
    void DespawnAll() {
        while (!spawnedObjects.empty()) {
            T* copy = spawnedObjects.back().Get();
            if (copy) DespawnUnsafe(copy);
            else spawnedObjects.pop_back();  // destroyed while out: nothing to take back
        }
    }

    /// Destroys every inactive copy at once; spawned copies stay listed.
    void ClearAndDestroy() {
        for (const engine::Ref<T>& copy : leftObjects)
            if (T* live = copy.Get()) engine::Object::DestroyImmediate(&ObjectOf(*live));
        leftObjects.clear();
    }

protected:
    /// Takes `object` back without checking that it came from this pool.
    void DespawnUnsafe(T* object) {
        const auto found = std::find(spawnedObjects.begin(), spawnedObjects.end(), engine::Ref<T>(object));
        if (found != spawnedObjects.end()) spawnedObjects.erase(found);
        leftObjects.push_back(object);
        engine::SceneObject& sceneObject = ObjectOf(*object);
        sceneObject.SetActive(false);
        sceneObject.transform().SetParent(Holder(sceneObject.name()));
        if (isIPoolable) AsPoolable(*object).OnDespawn();
    }

private:
    static engine::SceneObject& ObjectOf(T& item) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) return item;
        else return item.sceneObject();
    }
    static IPoolable& AsPoolable(T& item) { return dynamic_cast<IPoolable&>(item); }

    /// A copy of `source` at the holder's position and rotation, or nullptr when the engine refuses.
    static T* Copy(const T& source, engine::Transform& holder) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return engine::Instantiate(&source, holder.position(), holder.rotation(), nullptr);
        } else {
            T* copy = engine::Instantiate(&source, nullptr);
            if (copy) {
                copy->transform().SetPosition(holder.position());
                copy->transform().SetRotation(holder.rotation());
            }
            return copy;
        }
    }

    /// The holder, created under the `Manager` on first need (the manager too, when there is none).
    engine::Transform* Holder(const std::string& templateName) {
        if (engine::Transform* holder = despawnedParent.Get()) return holder;
        if (!Manager::IsInstantiated()) Manager::Instantiate();
        engine::SceneObject* holder = engine::SceneObject::Create("Pool(" + templateName + ")");
        holder->transform().SetParent(&Manager::Instance()->transform(), false);
        despawnedParent = &holder->transform();
        return despawnedParent.Get();
    }

    /// Copies destroyed by someone else while they waited are forgotten rather than handed out.
    void DropDestroyedLeft() {
        std::erase_if(leftObjects, [](const engine::Ref<T>& copy) { return !copy; });
    }

    engine::Ref<T> original;
    bool allowGrowth;
    bool isIPoolable;
    std::vector<engine::Ref<T>> leftObjects;
    std::vector<engine::Ref<T>> spawnedObjects;
    engine::Ref<engine::Transform> despawnedParent;
};

}  // namespace BriskPools
