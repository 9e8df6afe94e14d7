#pragma once

namespace engine::physics {

class World;

/// A collider's or a body's place in the physics world. The world hands it out on registration;
/// the component keeps it and shows it again to be found, and only the world can read it. An id
/// the world no longer knows (the component left it, or the world was reset) finds nothing.
class Id {
public:
    constexpr Id() = default;
    /// True from registration until the component leaves the world.
    constexpr bool valid() const { return slot_ >= 0; }
    /// The same place in the world (ids are handed out in a fixed order, which tests compare).
    constexpr bool operator==(const Id&) const = default;

private:
    friend class World;
    constexpr explicit Id(int slot) : slot_(slot) {}
    int slot_ = -1;
};

}  // namespace engine::physics
