#pragma once
#include <string>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/vcam/BlendStyle.h"

namespace engine::vcam {

/// Registers a `BlendStyle` member as a content field written by style name ("EaseInOut"), for every
/// type that carries a blend style.
template <class T, class C>
void BlendStyleField(TypeBuilder<T>& type, std::string name, BlendStyle C::*member) {
    type.Enum(std::move(name), member,
              {{"Cut", BlendStyle::Cut}, {"EaseInOut", BlendStyle::EaseInOut}, {"EaseIn", BlendStyle::EaseIn},
               {"EaseOut", BlendStyle::EaseOut}, {"HardIn", BlendStyle::HardIn}, {"HardOut", BlendStyle::HardOut},
               {"Linear", BlendStyle::Linear}, {"Custom", BlendStyle::Custom}});
}

}  // namespace engine::vcam
