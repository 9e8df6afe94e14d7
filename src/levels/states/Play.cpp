/*
 * Runs the playing phase: it reports the level's start, starts the pusher, and after a short delay
 * brings up the life bar, on the first level only once the tutorial has been hidden. The delayed
 * call and the tutorial listener both point back at this state, so Cancel undoes both when play
 * ends, when the tutorial closes and on destruction.
 */
#include "convoys/Convoy.h"
#include "engine/tween/Tweens.h"
#include "game/PlayerController.h"
#include "levels/Game.h"
#include "levels/GameMenus.h"
#include "levels/LevelSceneDefault.h"
#include "menus/LifeBar.h"
#include "tarvo-tools/quill-manager/LevelEvent.h"

namespace Levels {

namespace {
/// Real time (not scaled) between the start of play and the life bar or tutorial.
constexpr float lifeBarDelaySeconds = 0.5f;
}  // namespace

LevelSceneDefault::Play::~Play() { Cancel(); }

void LevelSceneDefault::Play::OnStart() {
    LevelSceneDefault* levelRoot = Level();
    if (!levelRoot) return;
    if (TarvoTools::QuillManager::LevelEvent* levelEvent = levelRoot->LevelEvent()) levelEvent->ProgressionStart();
    if (Games::PlayerController* pusher = levelRoot->PlayerController()) pusher->StartPlay();
    lifeBarDelay = engine::Tweens::DelayedCall(lifeBarDelaySeconds, [this] { OnLifeBarDelayEnd(); });
    lifeBarDelay.SetUpdate(true);
}

void LevelSceneDefault::Play::OnEnd() {
    // Comes before the tutorial is hidden below: its hide event would otherwise still reach the
    // listener and show the life bar after play has ended.
    Cancel();
    LevelSceneDefault* levelRoot = Level();
    if (!levelRoot) return;
    if (Games::PlayerController* pusher = levelRoot->PlayerController()) pusher->EndPlay();
    HideMenu(GameMenus().LifeBar());
    if (TarvoTools::Menus::Menu* tutoMenu = GameMenus().Tuto(); tutoMenu && tutoMenu->IsDisplayed()) tutoMenu->Hide();
}

void LevelSceneDefault::Play::OnLifeBarDelayEnd() {
    // Levels count from 0 here, so only level 0 gets the tutorial.
    if (Games::Game::CurrentPlayerLevel() > 0) {
        ShowLifeBar();
        return;
    }
    TarvoTools::Menus::Menu* tutoMenu = GameMenus().Tuto();
    if (!tutoMenu) return;
    tutoMenu->Show();
    tuto = tutoMenu;
    tutoHideEnd = tutoMenu->OnHideEndEvent.AddListener([this] {
        Cancel();
        ShowLifeBar();
    });
}

void LevelSceneDefault::Play::ShowLifeBar() {
    Menus::LifeBar* lifeBar = GameMenus().LifeBar<Menus::LifeBar>();
    if (!lifeBar) return;
    lifeBar->Show();
    LevelSceneDefault* levelRoot = Level();
    // Forced, so the counter starts over the convoy instead of gliding there from its old place.
    if (const Convoys::Convoy* convoy = levelRoot ? levelRoot->Convoy() : nullptr)
        lifeBar->UpdateFloatingLifePosition(convoy->transform().position(), true);
}

// May run repeatedly: the first run empties `tuto`, so a later one finds no menu to remove the
// listener from.
void LevelSceneDefault::Play::Cancel() {
    lifeBarDelay.Kill();
    if (TarvoTools::Menus::Menu* tutoMenu = tuto.Get()) tutoMenu->OnHideEndEvent.RemoveListener(tutoHideEnd);
    tuto.Reset();
    tutoHideEnd = {};
}

}  // namespace Levels
