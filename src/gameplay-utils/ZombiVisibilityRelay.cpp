/*
 * Turns the engine's two visibility callbacks into one flag on a zombie, which reads it in its
 * next physics step; with no zombie set, each callback logs an error.
 */
#include "gameplay-utils/ZombiVisibilityRelay.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace Utils {

void ZombiVisibilityRelay::Relay(bool visible) {
    if (ZombiMovement* zombie = zombiMovement.Get()) {
        zombie->SetBecomeVisible(visible);
        return;
    }
    engine::Log::Error(engine::Log::Format("ZombiVisibilityRelay on \"{0}\": no zombiMovement to tell", name()));
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::ZombiVisibilityRelay) {
    type.Base<engine::Component>();
    type.Field("zombiMovement", &Utils::ZombiVisibilityRelay::zombiMovement);
}
