#pragma once
#include <cstdint>

namespace engine {

/// The hooks the lifecycle calls from its own lists: `Start` once, then the three per-frame ones.
enum class FrameHook : std::uint8_t {
    Start = 1 << 0,
    Update = 1 << 1,
    FixedUpdate = 1 << 2,
    LateUpdate = 1 << 3,
};

/// Which of the frame hooks a component type overrides. A component whose type overrides none stays
/// off every list; one that overrides only `Update` is visited by `Update` alone.
class FrameHookSet {
public:
    constexpr FrameHookSet() = default;
    /// Every hook: what a type nobody registered is assumed to override.
    static constexpr FrameHookSet All() { return FrameHookSet(0x0F); }

    constexpr bool Has(FrameHook hook) const { return (bits_ & static_cast<std::uint8_t>(hook)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr FrameHookSet With(FrameHook hook) const {
        return FrameHookSet(static_cast<std::uint8_t>(bits_ | static_cast<std::uint8_t>(hook)));
    }
    constexpr bool operator==(const FrameHookSet&) const = default;

private:
    constexpr explicit FrameHookSet(std::uint8_t bits) : bits_(bits) {}
    std::uint8_t bits_ = 0;
};

}  // namespace engine
