/*
 * Registers ManagedMixingCamera directly under ManagedCamera, leaving out the template between
 * them.
 */
#include "tarvo-tools/camera/ManagedMixingCamera.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedMixingCamera) { type.Base<TarvoTools::CameraManager::ManagedCamera>(); }
