#include "game/PusherHits.h"

#include <algorithm>

#include "convoys/interactables/modules/Obstacle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Games {
namespace {

bool Holds(const std::vector<engine::Ref<Convoys::Interactables::Modules::Obstacle>>& list,
           const engine::Ref<Convoys::Interactables::Modules::Obstacle>& obstacle) {
    return std::find(list.begin(), list.end(), obstacle) != list.end();
}

}  // namespace

PusherHits::PusherHits() {
    found_.assign(kCapacity, nullptr);
    touching_.reserve(kCapacity);
    previous_.reserve(kCapacity);
}

void PusherHits::Step(const engine::Vector3& centre, const engine::Vector3& move, float radius, std::int32_t layerMask) {
    touching_.clear();
    const int count = layerMask == 0 ? 0
                                     : engine::Physics::OverlapSphereNonAlloc(centre + move, radius + kContactMargin, found_,
                                                                              layerMask, engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        auto* obstacle = found_[static_cast<std::size_t>(i)]->sceneObject().GetComponentInParent<Convoys::Interactables::Modules::Obstacle>();
        // A flying wreck is out of the physics world: the pusher cannot push it, nor hit it.
        if (!obstacle || obstacle->HasExploded()) continue;
        const ObstacleRef ref(obstacle);
        if (Holds(touching_, ref)) continue;
        touching_.push_back(ref);
    }
    // Hits run content calls, which may destroy what they like: the list of contacts is settled
    // before the first one.
    for (const ObstacleRef& ref : touching_)
        if (!Holds(previous_, ref))
            if (auto* obstacle = ref.Get()) obstacle->PusherHit();
    std::swap(touching_, previous_);
}

void PusherHits::Clear() {
    touching_.clear();
    previous_.clear();
}

}  // namespace Games
