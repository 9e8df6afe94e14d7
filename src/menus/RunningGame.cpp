/*
 * Looks the level up afresh on every call, so a null result must be handled.
 */
#include "menus/RunningGame.h"

#include "levels/LevelSceneDefault.h"

namespace Menus {

Convoys::Convoy* RunningConvoy() {
    Levels::LevelSceneDefault* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    return level ? level->Convoy() : nullptr;
}

}  // namespace Menus
