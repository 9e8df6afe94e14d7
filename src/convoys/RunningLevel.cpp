/*
 * Looks up the level anew on each call, so a caller sees the current one and must handle null.
 */
#include "convoys/RunningLevel.h"

#include "levels/LevelSceneDefault.h"
#include "track/ChunkedSpline.h"

namespace Convoys {

Levels::LevelSceneDefault* RunningLevel() { return Levels::Level<Levels::LevelSceneDefault>::Instance(); }

ChunkedSplines::ChunkedSpline* RunningTrack() {
    Levels::LevelSceneDefault* level = RunningLevel();
    return level ? level->ChunkedSpline() : nullptr;
}

}  // namespace Convoys
