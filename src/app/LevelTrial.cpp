/*
 * Plays one level from a fresh boot in a throwaway data folder and returns how it ended. The trial
 * saves the wanted level index, boots, then steps frames until a listener has seen a win or a loss
 * or the time limit is reached. The listener writes straight into the result that is returned, and
 * the frame loop reads its stop condition from that same result. Engine state is shared by the
 * whole process, so a trial must be shut down before the next one prepares.
 */
#include "app/LevelTrial.h"

#include <unistd.h>

#include <string>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "convoys/Convoy.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/loop/Loop.h"
#include "levels/Game.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelSceneDefault.h"
#include "saves/PlayerProgress.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Levels::LevelSceneDefault;

/// Fills a trial's result from the level states' class-wide start events while it lives.
class TrialWatch {
public:
    explicit TrialWatch(LevelTrialResult& result) : result_(result) {
        LevelSceneDefault::Play::OnStartEvent().AddListener(this, &TrialWatch::OnPlay);
        LevelSceneDefault::Outro::OnStartEvent().AddListener(this, &TrialWatch::OnWon);
        LevelSceneDefault::Lose::OnStartEvent().AddListener(this, &TrialWatch::OnLost);
    }
    ~TrialWatch() {
        LevelSceneDefault::Play::OnStartEvent().RemoveListener(this, &TrialWatch::OnPlay);
        LevelSceneDefault::Outro::OnStartEvent().RemoveListener(this, &TrialWatch::OnWon);
        LevelSceneDefault::Lose::OnStartEvent().RemoveListener(this, &TrialWatch::OnLost);
    }
    TrialWatch(const TrialWatch&) = delete;
    TrialWatch& operator=(const TrialWatch&) = delete;

    bool Over() const { return result_.won || result_.lost; }

private:
    void OnPlay() {
        // Time spent on the start screen before this event stays out of `playSeconds`.
        playStart_ = engine::Time::time();
        const Games::Game* game = Games::Game::Instance();
        // Without a game, or with level data of another type, `level` stays empty.
        if (const auto* data = game ? dynamic_cast<const Levels::LevelDataDefault*>(game->LevelData()) : nullptr)
            result_.level = data->AnalyticsId();
    }
    void OnWon() { End(true); }
    void OnLost() { End(false); }
    void End(bool won) {
        result_.won = won;
        result_.lost = !won;
        result_.playSeconds = engine::Time::time() - playStart_;
        // The life counts are read while the level still exists; without a level or convoy both
        // stay 0.
        const LevelSceneDefault* level = Levels::Level<LevelSceneDefault>::Instance();
        if (const Convoys::Convoy* convoy = level ? level->Convoy() : nullptr) {
            result_.lifeStart = convoy->LifeStart();
            result_.lifeLeft = convoy->Life();
        }
    }

    LevelTrialResult& result_;
    float playStart_ = 0.0f;
};

/// A data folder of the trial's own, removed afterwards.
fs::path ScratchDataFolder() {
    // The process id separates processes running at once, the counter separates trials within one
    // process.
    static int trials = 0;
    return fs::temp_directory_path() / ("convoy-trial-" + std::to_string(::getpid()) + "-" + std::to_string(trials++));
}

}  // namespace

int ShippedLevelCount(const fs::path& assets) {
    int count = 0;
    std::error_code ec;
    // A folder that can't be opened sets `ec` and gives an empty range, so the count is 0.
    for (const auto& entry : fs::directory_iterator(assets / "resources" / "levels", ec))
        if (entry.path().filename().string().ends_with(".asset.json")) ++count;
    return count;
}

LevelTrialResult PlayLevelTrial(const fs::path& assets, int levelIndex, std::uint64_t seed, TrialPlayer player,
                                double maxSeconds) {
    LevelTrialResult result;
    const fs::path data = ScratchDataFolder();
    std::error_code ignored;
    // A folder left under the same name would bring its old saves into this trial.
    fs::remove_all(data, ignored);
    fs::create_directories(data, ignored);

    RunSettings settings;
    settings.dataDir = data;
    settings.seed = seed;
    // Must come before the progress is created and saved, since it sets the folder that saves go
    // to.
    PrepareRun(settings);
    const auto progress = Saves::PlayerProgress::Create("DefaultPlayerProgress");
    progress->ResetLevel(levelIndex);
    if (!progress->Save()) {
        result.error = "can't write the progress file in " + data.string();
    } else {
        result.error = Boot(assets);
    }
    if (result.error.empty()) {
        // Booting starts the class-wide events afresh: listen only after it.
        TrialWatch watch(result);
        Autoplay hand(player == TrialPlayer::Bot ? Autoplay::Style::Steers : Autoplay::Style::TapsOnly);
        // At 1/60 s a frame, the default limit of 300 s is about 18000 frames.
        engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
        while (!watch.Over() && loop.simulatedSeconds() < maxSeconds) {
            hand.Step();
            loop.RunFrame();
        }
    }
    engine::Application::RaiseQuit();
    // Runs after a failed boot too, and before the folder goes, because it flushes writes still
    // bound for it.
    Shutdown();
    fs::remove_all(data, ignored);
    return result;
}

}  // namespace app
