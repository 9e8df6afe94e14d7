/*
 * Registers the blend-list variant as content type, based on `ManagedCamera`.
 */
#include "tarvo-tools/camera/ManagedBlendListCamera.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::CameraManager::ManagedBlendListCamera) { type.Base<TarvoTools::CameraManager::ManagedCamera>(); }
