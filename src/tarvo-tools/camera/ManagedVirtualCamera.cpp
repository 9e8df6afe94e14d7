/*
 * Registers ManagedVirtualCamera directly under ManagedCamera, leaving out the template between
 * them.
 */
#include "tarvo-tools/camera/ManagedVirtualCamera.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedVirtualCamera) { type.Base<TarvoTools::CameraManager::ManagedCamera>(); }
