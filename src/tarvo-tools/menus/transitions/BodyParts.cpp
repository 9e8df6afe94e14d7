/*
 * Finds the part of a menu's body that a transition animates. Both public functions hand a `Body`
 * accessor to one shared lookup, which reports a missing part, so callers need only a null check.
 */
#include "tarvo-tools/menus/transitions/BodyParts.h"

#include <string_view>
#include <typeinfo>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "tarvo-tools/menus/manager/Menu.h"

namespace TarvoTools::Menus::Transitions {
namespace {

// `Part` is deduced from the accessor passed in, so the result has the right type without a cast.
template <class Part>
Part* Require(const Menu& menu, const Transition& transition, Part* (Body::*part)() const, std::string_view what) {
    const Body* body = menu.Body();
    Part* found = body ? (body->*part)() : nullptr;
    // A missing body and a missing part share this message. `typeid` on the reference gives the
    // concrete type, so a scaling menu logs `ScaleFade`, not `Transition`.
    if (!found)
        engine::Log::Error(engine::Log::Format("{0}: menu \"{1}\" has no body {2} to animate",
                                               engine::TypeRegistry::NameOf(typeid(transition)),
                                               menu.ID(), what));
    return found;
}

}  // namespace

engine::CanvasGroup* BodyCanvasGroup(const Menu& menu, const Transition& transition) {
    return Require(menu, transition, &Body::CanvasGroup, "opacity group");
}

engine::RectTransform* BodyRectTransform(const Menu& menu, const Transition& transition) {
    return Require(menu, transition, &Body::RectTransform, "rectangle");
}

}  // namespace TarvoTools::Menus::Transitions
