/*
 * Registers ManagedStateDrivenCamera directly under ManagedCamera, leaving out the template
 * between them.
 */
#include "tarvo-tools/camera/ManagedStateDrivenCamera.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedStateDrivenCamera) { type.Base<TarvoTools::CameraManager::ManagedCamera>(); }
