/*
 * Supplies the game's tuning numbers, each picked from a list by the one static difficulty that
 * remote config can also set. The getters all go through `AtDifficulty`, which falls back to a
 * usable element and logs a bad list once per field, while `Problems` reports empty lists up
 * front.
 */
#include "convoys/Settings.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

namespace Games {

namespace {
const TarvoTools::RemoteConfigs::RemoteConfigAttribute difficultyRemote{"Difficulty", "", &Settings::difficulty};
// Powers of two, so that `reported_` can hold one flag per field; a new field needs the next free
// bit.
enum ReportedField : unsigned { ExplosionRadiusField = 1, StartLifeField = 2, InGameSpeedField = 4, OutroSpeedField = 8 };
}  // namespace

// An index outside the list is clamped: with values 10, 8, 5, difficulty 4 gives 5 and -1 gives
// 10. An empty list gives zero.
template <class T>
T Settings::AtDifficulty(const std::vector<T>& values, const char* field, unsigned bit) const {
    // Read before the bit is set below, so the first bad lookup logs and later ones stay silent.
    // Getters may run every physics step and would otherwise flood the log. Both kinds of error
    // share the field's bit.
    const bool report = (reported_ & bit) == 0;
    if (values.empty()) {
        if (report) engine::Log::Error(engine::Log::Format("Settings \"{0}\": {1} is empty", name(), field));
        reported_ |= bit;
        return T{};
    }
    // At least 0, because the empty list has returned already; the clamps below rely on that.
    const auto last = static_cast<std::int32_t>(values.size()) - 1;
    if (difficulty < 0 || difficulty > last) {
        if (report)
            engine::Log::Error(engine::Log::Format("Settings \"{0}\": {1} has no value for difficulty {2}, using element {3}",
                                                   name(), field, difficulty, std::clamp(difficulty, 0, last)));
        reported_ |= bit;
    }
    return values[static_cast<std::size_t>(std::clamp(difficulty, 0, last))];
}

std::int32_t Settings::ExplosionRadius() const { return AtDifficulty(explosionRadius, "explosionRadius", ExplosionRadiusField); }
std::int32_t Settings::StartLife() const { return AtDifficulty(startLife, "startLife", StartLifeField); }
float Settings::InGameConvoySpeed() const { return AtDifficulty(inGameConvoySpeed, "inGameConvoySpeed", InGameSpeedField); }
float Settings::OutroConvoySpeed() const { return AtDifficulty(outroConvoySpeed, "outroConvoySpeed", OutroSpeedField); }

// Covers empty lists only; one that is too short for the current difficulty shows up in
// `AtDifficulty`.
std::vector<std::string> Settings::Problems() const {
    std::vector<std::string> problems;
    if (vehicules.empty()) problems.emplace_back("vehicules: needs at least one vehicle template");
    const auto requireOne = [&problems](bool empty, const char* field) {
        if (empty) problems.push_back(std::string(field) + ": needs at least one value");
    };
    requireOne(explosionRadius.empty(), "explosionRadius");
    requireOne(startLife.empty(), "startLife");
    requireOne(inGameConvoySpeed.empty(), "inGameConvoySpeed");
    requireOne(outroConvoySpeed.empty(), "outroConvoySpeed");
    return problems;
}

namespace {

// The capture copies the difficulty when the registrar is constructed, so a reset restores that
// value whatever has been set since.
const engine::Resets::Registrar reset{"games.settings", [initial = Settings::difficulty] { Settings::difficulty = initial; }};

}  // namespace

}  // namespace Games

ENGINE_REGISTER_TYPE(Games::Settings) {
    using Games::Settings;
    type.Base<engine::Asset>();
    type.Field("vehicules", &Settings::vehicules);
    type.Field("explosionRadius", &Settings::explosionRadius);
    // One vehicle a life, all built at a level's start: a count past what a track can hold only stalls it.
    type.Field("startLife", &Settings::startLife, engine::ValueBounds{1.0, 100.0});
    type.Field("inGameConvoySpeed", &Settings::inGameConvoySpeed);
    type.Field("outroConvoySpeed", &Settings::outroConvoySpeed);
}

TARVO_SINGLETON_ASSET(Games::Settings);
