#pragma once
#include <optional>

#include "brisk/helpers/Range.h"
#include "engine/core/Component.h"

namespace Utils {

/// Scenery that only some levels show: when created, switches its object off unless the player's
/// level index (0 for the first level) lies within `levelRange`, both ends included.
class DisplayForLevel : public engine::Component {
public:
    BriskKit::Range levelRange;

    void Awake() override;

protected:
    /// The player's level index, or nothing when no game is running (the object then stays as it is).
    virtual std::optional<int> PlayerLevel() const;
};

}  // namespace Utils
