#pragma once
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"

namespace TarvoTools::Menus {
class Menu;
class Transition;
}

namespace TarvoTools::Menus::Transitions {

/// The opacity group of `menu`'s body; nullptr, with an error naming the menu and the transition's type,
/// when the menu has no body or the body no group.
engine::CanvasGroup* BodyCanvasGroup(const Menu& menu, const Transition& transition);
/// The rectangle of `menu`'s body; nullptr, with an error, when there is none.
engine::RectTransform* BodyRectTransform(const Menu& menu, const Transition& transition);

}  // namespace TarvoTools::Menus::Transitions
