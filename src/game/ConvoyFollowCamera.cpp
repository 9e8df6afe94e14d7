/*
 * Registers the camera type with its base and adds no fields of its own.
 */
#include "game/ConvoyFollowCamera.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Games::ConvoyFollowCamera) { type.Base<TarvoTools::CameraManager::ManagedVirtualCamera>(); }
