#pragma once
#include <string>
#include <utility>

#include "brisk/helpers/Range.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"

namespace BriskKit {

/// Registers the `Range` member `field` of `T` (or of a base) under `name`, written in content as
/// `[min, max]`: a range is not a field kind of its own.
template <class T, class C>
void AddRangeField(engine::TypeBuilder<T>& type, std::string name, Range C::*field) {
    type.Property(
        std::move(name), [field](const T& owner) { return (owner.*field).ToVector2(); },
        [field](T& owner, const engine::Vector2& minMax) { owner.*field = Range(minMax); });
}

}  // namespace BriskKit
