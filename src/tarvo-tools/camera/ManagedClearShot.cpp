/*
 * Registers ManagedClearShot directly under ManagedCamera, leaving out the template between them.
 */
#include "tarvo-tools/camera/ManagedClearShot.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedClearShot) { type.Base<TarvoTools::CameraManager::ManagedCamera>(); }
