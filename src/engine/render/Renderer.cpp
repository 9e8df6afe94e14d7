#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/render/Visibility.h"

namespace engine {

Bounds Renderer::worldBounds() const {
    const Transform& placement = this->placement();
    const Matrix4x4& toWorld = placement.localToWorldMatrix();
    if (cachedVersion_ == placement.worldVersion() && cachedLocal_.center == bounds.center &&
        cachedLocal_.extents == bounds.extents)
        return cachedWorld_;
    const Bounds world = PlaceBox(bounds, toWorld);
    cachedLocal_ = bounds;
    cachedWorld_ = world;
    cachedVersion_ = placement.worldVersion();
    return world;
}

Bounds Renderer::PlaceBox(const Bounds& local, const Matrix4x4& toWorld) {
    // The centre moves as a point, and each world half-extent is the sum of the local half-extents
    // along the absolute matrix rows.
    const Vector3 e = local.extents;
    const float* m = toWorld.m;
    Bounds world;
    world.center = toWorld.MultiplyPoint3x4(local.center);
    world.extents = Vector3(std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
                            std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z,
                            std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z);
    return world;
}

bool Renderer::isVisible() const { return Visibility::IsVisible(this); }

void Renderer::BoundsChanged() { Visibility::BoundsChanged(this); }

void Renderer::OnEnable() { Visibility::Add(this); }

void Renderer::OnDisable() {
    if (Visibility::Remove(this)) NotifyVisibility(false);
}

void Renderer::OnVisibilityListenersChanged() { Visibility::Refollow(this); }

void Renderer::NotifyVisibility(bool visible) {
    // A hook may destroy components of the object (never the object itself while its hook runs):
    // the list is read again at every step.
    const Ref<Renderer> self(this);
    SceneObject& object = sceneObject();
    for (std::size_t i = 0; self && i < object.componentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (visible)
            component->OnBecameVisible();
        else
            component->OnBecameInvisible();
    }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Renderer) {
    type.Base<engine::Behaviour>();
    type.Field("bounds", &engine::Renderer::bounds);
    type.Field("materials", &engine::Renderer::materials);
}

// Written {"center": [x, y, z], "extents": [x, y, z]}: half sizes, as the box holds them.
ENGINE_REGISTER_TYPE(engine::Bounds) {
    type.Field("center", &engine::Bounds::center);
    type.Field("extents", &engine::Bounds::extents);
}
