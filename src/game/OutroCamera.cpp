/*
 * Registers the camera type with its base; the fields all come from there.
 */
#include "game/OutroCamera.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Games::OutroCamera) { type.Base<TarvoTools::CameraManager::ManagedVirtualCamera>(); }
