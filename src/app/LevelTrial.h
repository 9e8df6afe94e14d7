#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

/// Who plays a level trial.
enum class TrialPlayer {
    /// The `--autoplay` bot.
    Bot,
    /// A player who taps the start screen and never touches the screen again.
    Passive,
};

/// How one level went.
struct LevelTrialResult {
    /// The level's analytics id (for example "Level_07"); empty when no level loaded.
    std::string level;
    /// Both false when the level did not end within the trial's time.
    bool won = false;
    bool lost = false;
    /// Vehicles at the start, and left when the level ended (0 after a loss).
    int lifeStart = 0;
    int lifeLeft = 0;
    /// Game seconds from the start of play (the tap) to the win or the loss.
    double playSeconds = 0.0;
    /// Why the game could not run; empty when it booted.
    std::string error;
};

/// Plays level number `levelIndex` (zero-based, as the progress stores it) of the content in
/// `assets` once: the run `convoy --headless [--autoplay] --seed <seed>` makes on a data folder
/// whose saved progress is `levelIndex`, from a fresh boot on a scratch folder, stopped as soon as
/// the level is won or lost or `maxSeconds` of game time have passed. Measures how hard a level
/// is for the bot and for a player who never steers; the game must not be booted already.
/// The number of level data assets in the content folder `assets`: the levels the progression's
/// first pass plays, level index i being "Level_<i + 1>".
int ShippedLevelCount(const std::filesystem::path& assets);

LevelTrialResult PlayLevelTrial(const std::filesystem::path& assets, int levelIndex, std::uint64_t seed,
                                TrialPlayer player, double maxSeconds = 300.0);

}  // namespace app
