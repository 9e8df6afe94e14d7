#pragma once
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

}  // namespace Levels
