#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "tarvo-tools/core/patterns/SingletonAsset.h"

namespace Games {

/// The game's tuning, loaded before the first scene from the resource "GameSettings": the vehicle
/// models a convoy is built from and, per difficulty, the start life, the convoy speeds and the
/// explosion radius. The static `difficulty` (changed only by the remote setting "Difficulty")
/// picks the element each per-difficulty value answers.
class Settings : public TarvoTools::Core::DesignPatterns::SingletonAsset<Settings> {
public:
    static constexpr TarvoTools::Core::DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{"GameSettings"};

    /// Index into every per-difficulty array.
    static inline std::int32_t difficulty = 0;

    /// Vehicle templates; each template's root carries a `Convoys::Vehicule`.
    std::vector<engine::TemplateRef> vehicules;
    std::vector<std::int32_t> explosionRadius;
    std::vector<std::int32_t> startLife;
    std::vector<float> inGameConvoySpeed;
    std::vector<float> outroConvoySpeed;

    const std::vector<engine::TemplateRef>& Vehicules() const { return vehicules; }
    /// Radius of a vehicle's explosion, world units.
    std::int32_t ExplosionRadius() const;
    /// Vehicles at the start of a level.
    std::int32_t StartLife() const;
    /// Convoy speed during a level, world units per second.
    float InGameConvoySpeed() const;
    /// Vehicle speed in the outro, world units per second.
    float OutroConvoySpeed() const;

    /// Empty lists: every per-difficulty array needs one element, `vehicules` one template.
    std::vector<std::string> Problems() const override;

private:
    /// Element `difficulty` of `values`. A difficulty outside the array takes the nearest end and an
    /// empty array answers 0; both are reported once per field, so a bad remote value or a missing
    /// designer value shows in the log without flooding it every frame.
    template <class T>
    T AtDifficulty(const std::vector<T>& values, const char* field, unsigned bit) const;

    mutable unsigned reported_ = 0;
};

}  // namespace Games
