/*
 * Subscribes the object to the start events of three level states and drops the same subscriptions
 * on destruction, so its counters rise without anyone calling it.
 */
#include "app/LevelResults.h"

#include "levels/LevelSceneDefault.h"

namespace app {

using Levels::LevelSceneDefault;

LevelResults::LevelResults() {
    LevelSceneDefault::Outro::OnStartEvent().AddListener(this, &LevelResults::OnWon);
    LevelSceneDefault::Lose::OnStartEvent().AddListener(this, &LevelResults::OnLost);
    LevelSceneDefault::Unload::OnStartEvent().AddListener(this, &LevelResults::OnUnload);
}

// The listeners hold this object's address, so a listener added in the constructor needs its
// matching removal here.
LevelResults::~LevelResults() {
    LevelSceneDefault::Outro::OnStartEvent().RemoveListener(this, &LevelResults::OnWon);
    LevelSceneDefault::Lose::OnStartEvent().RemoveListener(this, &LevelResults::OnLost);
    LevelSceneDefault::Unload::OnStartEvent().RemoveListener(this, &LevelResults::OnUnload);
}

}  // namespace app
