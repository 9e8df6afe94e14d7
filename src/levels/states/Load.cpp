/*
 * Gives the level its analytics record as loading ends; the later states fetch it from the level
 * to report start, failure or completion.
 */
#include "engine/core/Log.h"
#include "levels/Game.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelSceneDefault.h"
#include "tarvo-tools/quill-manager/Analytics.h"

namespace Levels {

void LevelSceneDefault::Load::OnEnd() {
    LevelSceneDefault* levelRoot = Level();
    if (!levelRoot) return;
    // Analytics count levels from 1.
    const std::int32_t levelNumber = Games::Game::CurrentPlayerLevel() + 1;
    // The cast also gives null when there is no level data, so that case too takes the error path
    // and gets a record without an id.
    if (const auto* data = dynamic_cast<const LevelDataDefault*>(levelRoot->LevelData())) {
        levelRoot->levelEvent = TarvoTools::QuillManager::Analytics::GetLevel(levelNumber, data->AnalyticsId());
        return;
    }
    engine::Log::Error(engine::Log::Format(
        "LevelSceneDefault \"{0}\": its level data is not a LevelDataDefault; its analytics record has no level id", levelRoot->name()));
    levelRoot->levelEvent = TarvoTools::QuillManager::Analytics::GetLevel(levelNumber);
}

}  // namespace Levels
