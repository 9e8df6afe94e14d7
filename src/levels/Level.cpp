/*
 * Ties a level root to the level data whose load began last.
 */
#include "levels/Level.h"

#include "levels/LevelData.h"

namespace Levels {

Levels::LevelData* Level<void>::LevelData() const { return levelData.Get(); }

void Level<void>::Awake() { levelData = LevelData::LastLoadedLevelData(); }

}  // namespace Levels
