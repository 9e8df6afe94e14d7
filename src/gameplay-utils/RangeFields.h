#pragma once
#include <string>
#include <utility>

#include "brisk/helpers/Range.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector2.h"

namespace Utils {

/// Lets a component write its `BriskKit::Range` fields in content as `[min, max]` (a range is not a
/// field kind of its own). `Owner` derives from `RangeFields<Owner>` and registers each range with
/// `AddRange`.
template <class Owner>
class RangeFields {
public:
    template <BriskKit::Range Owner::*field>
    engine::Vector2 RangeValues() const {
        return (static_cast<const Owner*>(this)->*field).ToVector2();
    }
    template <BriskKit::Range Owner::*field>
    void SetRangeValues(engine::Vector2 minMax) {
        static_cast<Owner*>(this)->*field = BriskKit::Range(minMax);
    }

    /// Registers `field` under `name` in `Owner`'s field table.
    template <BriskKit::Range Owner::*field>
    static void AddRange(engine::TypeBuilder<Owner>& type, std::string name) {
        type.Property(std::move(name), &RangeFields::template RangeValues<field>,
                      &RangeFields::template SetRangeValues<field>);
    }
};

}  // namespace Utils
