#pragma once
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace TarvoTools::Core::DesignPatterns {

/// A static pool of copies of template objects, keyed by template. Copies live under one holder
/// object per template (named like the template, under the pooler), named "[n] <template name>"; a
/// copy handed out is active and counted in use until `Destroy` returns it to its queue, now or after
/// a delay. The pooler component itself ("PoolParty (Singleton)") survives scene loads.
class ObjectPooler : public engine::Behaviour {
public:
    /// The pooler: the one known, else the first found in the scenes, else a new one.
    static ObjectPooler* Instance();

    /// Registers an empty pool for `template` with its holder object. A pool that exists is kept.
    static void CreatePool(engine::SceneObject* template_);
    /// Adds `size` new inactive copies to the pool of `template` (created if needed).
    static void SetPoolSize(engine::SceneObject* template_, std::size_t size);
    static void SetPoolSize(engine::Component* templateComponent, std::size_t size);

    /// A copy of the template `source` sits on, from its queue or new, placed at `position` and
    /// `rotation` (world space; the template's own world placement when not given) under `parent`
    /// (a scene root when null), active; its `T`. nullptr, with an error, for a null source.
    template <class T>
    static T* Instantiate(T* source) {
        return source ? Instantiate(source, source->transform().position(), source->transform().rotation(), nullptr)
                      : Instantiate<T>(nullptr, {}, {}, nullptr);
    }
    template <class T>
    static T* Instantiate(T* source, engine::Transform* parent) {
        return source ? Instantiate(source, source->transform().position(), source->transform().rotation(), parent)
                      : Instantiate<T>(nullptr, {}, {}, nullptr);
    }
    template <class T>
    static T* Instantiate(T* source, const engine::Vector3& position, const engine::Quaternion& rotation) {
        return Instantiate(source, position, rotation, nullptr);
    }
    template <class T>
    static T* Instantiate(T* source, const engine::Vector3& position, const engine::Quaternion& rotation,
                          engine::Transform* parent) {
        engine::SceneObject* copy = HandOut(source, position, rotation, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    /// Returns a handed-out copy to its pool (inactive, under its holder), cancelling a pending
    /// delayed return. A null copy logs "The object you want to destroy is null"; a copy no pool
    /// handed out is logged and destroyed for good.
    static void Destroy(engine::SceneObject* copy);
    static void Destroy(engine::Component* copyComponent);
    /// Returns the copy after `t` seconds of scaled game time; replaces a pending delayed return of it.
    static void Destroy(engine::SceneObject* copy, float t);
    static void Destroy(engine::Component* copyComponent, float t);

    /// Returns every handed-out copy of `template`, the most recently handed out first.
    static void ReleasePoolObjects(engine::SceneObject* template_);
    static void ReleasePoolObjects(engine::Component* templateComponent);
    /// The same for every pool.
    static void ReleaseAllPoolsObjects();

    /// Copies of `template` waiting in its queue, and handed out.
    static std::size_t PooledCount(const engine::SceneObject* template_);
    static std::size_t InUseCount(const engine::SceneObject* template_);

private:
    struct HandleHash {
        std::size_t operator()(engine::Handle handle) const {
            return std::hash<std::uint64_t>{}((std::uint64_t(handle.generation) << 32) | handle.index);
        }
    };
    template <class V>
    using ByObject = std::unordered_map<engine::Handle, V, HandleHash>;

    static engine::SceneObject* HandOut(engine::Component* source, const engine::Vector3& position,
                                        const engine::Quaternion& rotation, engine::Transform* parent);
    static engine::SceneObject* MakeCopy(engine::SceneObject& template_);
    static void ReleaseHandedOut(std::vector<engine::Ref<engine::SceneObject>>& handedOut);
    static void CancelDelayedReturn(const engine::SceneObject& copy);
    static engine::Routine ReturnAfter(engine::Ref<engine::SceneObject> copy, float t);

    static ByObject<std::deque<engine::Ref<engine::SceneObject>>> pools;
    static ByObject<std::vector<engine::Ref<engine::SceneObject>>> inUse;
    static ByObject<engine::Ref<engine::Transform>> poolsParent;
    static ByObject<engine::RoutineHandle> destroyRoutineByObject;
    static engine::Ref<ObjectPooler> instance;
};

}  // namespace TarvoTools::Core::DesignPatterns
