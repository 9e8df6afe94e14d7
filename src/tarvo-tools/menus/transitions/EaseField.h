/*
 * Gives the transitions one shared table from curve names to easing values, so `Fade`, `MoveFade`
 * and `ScaleFade` accept the same spellings in content. Each passes its own field name and member
 * pointer when it registers.
 */
#pragma once
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/tween/Ease.h"

namespace TarvoTools::Menus::Transitions {

/// Registers an easing field that content writes by the curve's standard name ("Linear", "OutBack").
template <class T, class C>
void AddEaseField(engine::TypeBuilder<T>& type, std::string name, engine::Ease C::*member) {
    using engine::Ease;
    // The names are the text that content uses, so renaming one breaks content written with it.
    // The member's class `C` is deduced apart from the registered type `T`, because a pointer to
    // an inherited field has the base class's type: `&ScaleFade::fadeEase` gives `C` = `Fade`.
    type.Enum(std::move(name), member,
              {{"Linear", Ease::Linear},
               {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
               {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
               {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
               {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
               {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
               {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},         {"InOutExpo", Ease::InOutExpo},
               {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
               {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},         {"InOutBack", Ease::InOutBack},
               {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
               {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},     {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace TarvoTools::Menus::Transitions
