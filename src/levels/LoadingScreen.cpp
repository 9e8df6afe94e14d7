/*
 * Drives the background menu around level loads. The show, hide and icon operations look the menu
 * up at each call, and without one they log an error and carry on. The slow-load watch instead
 * keeps a reference and stays silent when the menu is missing.
 */
#include "levels/LoadingScreen.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "menus/Background.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace Levels {

namespace {

constexpr float iconAnimationDuration = 0.5f;

/// The background, or nullptr after logging that `operation` cannot run without it.
Menus::Background* RequireBackground(const char* operation) {
    Menus::Background* background = LoadingBackground();
    if (!background)
        engine::Log::Error(engine::Log::Format("{0}: the menu manager has no Background menu; skipped", operation));
    return background;
}

}  // namespace

Menus::Background* LoadingBackground() {
    const TarvoTools::Menus::MenuManager* manager = TarvoTools::Menus::MenuManager::Instance();
    return manager ? manager->MenuList().Background<Menus::Background>() : nullptr;
}

void ShowLoadingBackground() {
    if (Menus::Background* background = RequireBackground("Show the loading background")) background->Show();
}

void HideLoadingBackground() {
    if (Menus::Background* background = RequireBackground("Hide the loading background")) background->Hide();
}

void AnimateShowLoadingIcon(BriskKit::Tasks::TaskCondition& task) {
    if (Menus::Background* background = RequireBackground("Background.AnimateShowIcon"))
        background->AnimateShowIcon(std::nullopt, iconAnimationDuration, task.Condition());
    else
        task.CheckCondition();
}

void AnimateHideLoadingIcon(BriskKit::Tasks::TaskCondition& task) {
    if (Menus::Background* background = RequireBackground("Background.AnimateHideIcon"))
        background->AnimateHideIcon(std::nullopt, iconAnimationDuration, task.Condition());
    else
        task.CheckCondition();
}

std::function<void()> ShowLoadingPanelWhenSlow(std::function<void()> loadDone) {
    // Held as a reference because the menu may be gone by the time the delay ends.
    const engine::Ref<Menus::Background> background(LoadingBackground());
    engine::Tween delay = engine::Tweens::DelayedCall(loadingPanelDelay, [background] {
        Menus::Background* menu = background.Get();
        if (menu && menu->IsDisplayed() && menu->loadingCanvasGroup) menu->ShowLoadingPanel();
    });
    // Unscaled, so the delay keeps counting while the time scale is 0.
    delay.SetUpdate(true);
    return [delay, loadDone = std::move(loadDone)]() mutable {
        // Killed before `loadDone` runs, so the panel cannot appear after the load has finished. A
        // load of 0.3 s never shows it; one of 0.8 s shows it from 0.5 s.
        delay.Kill();
        if (loadDone) loadDone();
    };
}

}  // namespace Levels
