/*
 * Registers the default level data with its scene base and analytics identifier.
 */
#include "levels/LevelDataDefault.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Levels::LevelDataDefault) {
    type.Base<Levels::LevelScenes::LevelDataScene>();
    type.Field("analyticsId", &Levels::LevelDataDefault::analyticsId);
}
