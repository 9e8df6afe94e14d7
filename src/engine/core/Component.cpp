/*
 * Implements what Component and Behaviour do through their owner and Lifecycle: delegation,
 * destruction and switching on or off.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return owner_ && owner_->activeInHierarchy() && enabledSelf(); }

void Component::DestroyNow() {
    if (owner_ && static_cast<Component*>(&owner_->transform()) == this && !owner_->destroying_) {
        Log::Error(Log::Format("Can't destroy the Transform of \"{0}\": destroy the object instead", name()));
        return;
    }
    // Deactivating and OnDestroy can run code that destroys this component, so the Ref is tested
    // after each before any member is touched.
    const Ref<Component> self(this);
    Lifecycle::Deactivate(*this);
    if (!self) return;
    if (awakened_) {
        // Cleared first so that a nested DestroyNow doesn't call OnDestroy twice.
        awakened_ = false;
        OnDestroy();
        if (!self) return;
    }
    Lifecycle::Forget(*this);
    owner_->RemoveComponent(this);  // deletes this
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes.
    if (!sceneObject().activeInHierarchy()) return;
    if (enabled)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

}  // namespace engine
