/*
 * Records which level data is loading, then starts its load.
 */
#include "levels/LevelData.h"

#include "engine/content/TypeRegistry.h"

namespace Levels {

void LevelData::LoadLevel(Callback callback) {
    // Set before Load, because a level root reads it in Awake.
    lastLoadedLevelData = this;
    Load(std::move(callback));
}

}  // namespace Levels

ENGINE_REGISTER_TYPE(Levels::LevelData) { type.Base<engine::Asset>(); }
