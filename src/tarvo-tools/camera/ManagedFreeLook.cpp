/*
 * Registers ManagedFreeLook directly under ManagedCamera, leaving out the template between them.
 */
#include "tarvo-tools/camera/ManagedFreeLook.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedFreeLook) { type.Base<TarvoTools::CameraManager::ManagedCamera>(); }
