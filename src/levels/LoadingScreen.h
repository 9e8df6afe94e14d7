#pragma once
#include <functional>

#include "brisk/tasks/TaskCondition.h"

namespace Menus {
class Background;
}

namespace Levels {

// The loading background (the manager's `Background` menu) as the game flow drives it: shown
// opaque while levels load and unload, its icon animated in and out over 0.5 s. Steps that wait
// for an animation end at once, with an error, when the content has no background menu, so a
// level still loads and plays.

/// The manager's background menu, or nullptr.
Menus::Background* LoadingBackground();
/// Shows the background menu (no transition, auto-block on).
void ShowLoadingBackground();
/// Hides the background menu (no transition, auto-block on).
void HideLoadingBackground();
/// Task-queue step: `AnimateShowIcon` at the icon's own place over 0.5 s, ending the step when done.
void AnimateShowLoadingIcon(BriskKit::Tasks::TaskCondition& task);
/// Task-queue step: `AnimateHideIcon` at the icon's own place over 0.5 s, ending the step when done.
void AnimateHideLoadingIcon(BriskKit::Tasks::TaskCondition& task);

/// Real time a load behind the background may take before the "LOADING…" panel fades in: a
/// quick load shows none, one long enough for the player to wonder shows it.
inline constexpr float loadingPanelDelay = 0.5f;
/// Watches a level load that starts now behind the background: when `loadDone` (the answer, to be
/// handed to the load as its completion) has not run `loadingPanelDelay` seconds of unscaled engine
/// time later, the background's loading panel fades in (`ShowLoadingPanel`). A background without
/// a panel shows nothing. Unscaled time is real time in a window and simulated time headless, so
/// headless runs stay the same from run to run.
std::function<void()> ShowLoadingPanelWhenSlow(std::function<void()> loadDone);

}  // namespace Levels
