#include "gameplay-utils/BriskCameraBillboard.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace Utils {

void BriskCameraBillboard::Update() {
    // Never creates a manager: a billboard is no reason to have one.
    if (const auto* manager = TarvoTools::CameraManager::CameraManager::LiveInstance())
        transform().SetRotation(manager->transform().rotation());
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::BriskCameraBillboard) { type.Base<engine::Behaviour>(); }
