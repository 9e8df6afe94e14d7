// The game played from the command line on the shipped content: the executable runs headless on a
// scratch data directory, and what it leaves there (progress, analytics, report) is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScratchTest.h"
#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/LevelTrial.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Loop.h"
#include "engine/services/LocalGameAnalytics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "levels/Game.h"
#include "levels/Level.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelProgression.h"
#include "levels/LevelSceneDefault.h"
#include "menus/Background.h"
#include "menus/TapToStart.h"
#include "sdk/IntegrationChecker.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every line of a `.jsonl` file, parsed, in order.
std::vector<json> JsonLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

/// Events of the app's session rather than of a level: launches, the remote settings applied and
/// the pacing of ads (the banner is asked for 5 s after start).
bool IsSessionEvent(const std::string& id) {
    return id == "FirstAppLaunch" || id == "AppLaunch" || id.rfind("EasyRemoteConfig:", 0) == 0 ||
           id.rfind("AdsEstimation:", 0) == 0;
}

/// The `event_id` of every line of an `analytics.jsonl` that belongs to the levels, in order.
std::vector<std::string> EventIds(const fs::path& file) {
    std::vector<std::string> ids;
    for (const json& line : JsonLines(file)) {
        if (line.value("category", "") == "ads") continue;  // the service's own records of shown ads
        std::string id = line.at("event_id").get<std::string>();
        if (!IsSessionEvent(id)) ids.push_back(std::move(id));
    }
    return ids;
}

/// Every file of `folder` by its name, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

/// A run of the executable on its own data directory.
class GameEndToEnd : public AppTests::ScratchTest {
protected:

    /// Runs `convoy --headless` with `args`; returns the exit code, keeps the log in `log`.
    int Run(const std::string& args) { return RunIn(data, "--headless " + args); }
    /// Runs `convoy` with `flags` on the data folder `dataDir`; the same otherwise.
    int RunIn(const fs::path& dataDir, const std::string& flags) {
        const fs::path logFile = dir / "log.txt";
        const std::string command = std::string(CONVOY_EXECUTABLE) + " --data-dir '" + dataDir.string() +
                                    "' --report '" + (dir / "report.json").string() + "' " + flags + " 2> '" +
                                    logFile.string() + "'";
        const int status = std::system(command.c_str());
        log = ReadFile(logFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    json Report() const { return json::parse(ReadFile(dir / "report.json")); }
    fs::path Progress() const { return data / "DefaultPlayerProgress.save"; }
    std::vector<std::string> Events() const { return EventIds(data / "analytics.jsonl"); }

    /// A touch script that only taps, every 2.5 s for long enough to finish any level: it starts
    /// each level and never steers.
    std::string TapOnly() {
        const fs::path script = dir / "taps.txt";
        std::ofstream out(script);
        for (int i = 0; i < 400; ++i) {
            const double t = 1.0 + i * 2.5;
            out << t << " down 540 1000\n" << t + 0.05 << " up 540 1000\n";
        }
        return "--input '" + script.string() + "'";
    }

    std::string log;
};

TEST_F(GameEndToEnd, WonLevelSavesProgressAndSendsProgressionTimeAndStatisticsInOrder) {
    ASSERT_EQ(Run("--autoplay --levels 1 --seed 1"), 0) << log;
    const json report = Report();
    EXPECT_EQ(report.at("won"), 1);
    EXPECT_EQ(report.at("lost"), 0);
    EXPECT_EQ(report.at("level"), 1);
    EXPECT_EQ(json::parse(ReadFile(Progress())), json({{"level", 1}}));

    const std::vector<std::string> events = Events();
    const std::vector<std::string> flow = {"Start:Level_0001",    "Start:LvlId_Level_01", "Complete:Level_0001",
                                           "Complete:LvlId_Level_01", "Time:Level_0001"};
    const std::vector<std::string> statistics = {"LifePercent", "DistTraveled", "ObjYesPerc",  "ObjNoPerc",
                                                 "ObjYesCount", "ObjNoCount",   "ObjYesMoved", "ObjNoMoved"};
    ASSERT_EQ(events.size(), flow.size() + statistics.size()) << ReadFile(data / "analytics.jsonl");
    for (std::size_t i = 0; i < flow.size(); ++i) EXPECT_EQ(events[i], flow[i]);
    for (std::size_t i = 0; i < statistics.size(); ++i) {
        const std::string prefix = "Level_0001:PlayerProgress:" + statistics[i] + ":";
        const std::string& event = events[flow.size() + i];
        ASSERT_EQ(event.rfind(prefix, 0), 0u) << event;
        const std::string value = event.substr(prefix.size());
        EXPECT_FALSE(value.empty()) << event;
        EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << "a whole number: " << event;
    }
}

TEST_F(GameEndToEnd, EachRunReportsItsLaunchAndAppliesTheServedRemoteSettings) {
    std::ofstream(data / "remote-config.json")
        << R"({"configs": {"InterEvery": "45", "Difficulty": "one"}, "abTestId": "t1", "abVariantId": "b"})";
    ASSERT_EQ(Run("--frames 5"), 0) << log;
    ASSERT_EQ(Run("--frames 5"), 0) << log;

    std::vector<json> runs[2];
    int run = -1;
    for (json& line : JsonLines(data / "analytics.jsonl")) {
        const std::string id = line.at("event_id");
        if (id == "FirstAppLaunch") continue;
        if (id == "AppLaunch") ++run;
        ASSERT_GE(run, 0) << "nothing before the launch but the first-launch event: " << id;
        runs[run].push_back(std::move(line));
    }
    ASSERT_EQ(run, 1) << "one launch per run";
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(runs[i].empty());
        EXPECT_EQ(runs[i][0].at("value"), i + 1) << "the session count";
        std::vector<std::string> ids;
        for (const json& line : runs[i]) ids.push_back(line.at("event_id"));
        // The served gap is applied; a value that does not parse keeps the game's own.
        EXPECT_NE(std::find(ids.begin(), ids.end(), "EasyRemoteConfig:RemoteConfigs:InterEvery:45"), ids.end());
        EXPECT_NE(std::find(ids.begin(), ids.end(), "EasyRemoteConfig:RemoteConfigs:Difficulty:one"), ids.end());
        EXPECT_EQ(ids.back(), "EasyRemoteConfig:ABTesting:t1:b");
    }
    const std::string analytics = ReadFile(data / "analytics.jsonl");
    EXPECT_EQ(analytics.find("FirstAppLaunch"), analytics.rfind("FirstAppLaunch")) << "first run only";

    std::vector<std::string> attribution;
    for (const json& line : JsonLines(data / "attribution.jsonl")) attribution.push_back(line.at("event"));
    EXPECT_EQ(attribution, (std::vector<std::string>{"af_app_install2", "af_app_session", "af_app_session"}));
}

TEST_F(GameEndToEnd, LostLevelSavesNothingAndReplaysTheSameLevel) {
    ASSERT_EQ(Run("--levels 2 " + TapOnly()), 0) << log;
    const json report = Report();
    EXPECT_EQ(report.at("won"), 0);
    EXPECT_EQ(report.at("lost"), 2);
    EXPECT_EQ(report.at("level"), 0);
    EXPECT_FALSE(fs::exists(Progress()));

    const std::vector<std::string> attempt = {"Start:Level_0001", "Start:LvlId_Level_01", "Fail:Level_0001",
                                              "Fail:LvlId_Level_01", "Time:Level_0001"};
    std::vector<std::string> twice = attempt;
    twice.insert(twice.end(), attempt.begin(), attempt.end());
    EXPECT_EQ(Events(), twice);
}

TEST_F(GameEndToEnd, CorruptProgressIsReportedAndTheGameStartsAtTheFirstLevel) {
    std::ofstream(Progress()) << "{\"level\": ";
    ASSERT_EQ(Run("--levels 1 " + TapOnly()), 0) << log;
    EXPECT_NE(log.find("[Save] Error, fail to load file at " + Progress().string()), std::string::npos) << log;
    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "Start:Level_0001");
    EXPECT_EQ(events[1], "Start:LvlId_Level_01");
}

TEST_F(GameEndToEnd, EveryLevelIsLostByAPlayerWhoNeverSteers) {
    // Progress 1 to the last reaches each shipped level after the first once (the first loop plays
    // them in order); the first level is covered by the replay test above.
    const int shipped = app::ShippedLevelCount(AppTests::ShippedAssets());
    ASSERT_GE(shipped, 12);
    for (int level = 1; level < shipped; ++level) {
        std::ofstream(Progress(), std::ios::trunc) << json({{"level", level}}).dump();
        ASSERT_EQ(Run("--levels 1 " + TapOnly()), 0) << log;
        EXPECT_EQ(Report().at("lost"), 1) << "level " << level;
        EXPECT_EQ(json::parse(ReadFile(Progress())).at("level"), level) << "a loss keeps the progress";
        fs::remove(data / "analytics.jsonl");
    }
}

/// A way to run without a window: a name for the test, its flags, whether it draws (then it draws
/// only the first frame, into a screenshot).
struct WindowlessMode {
    const char* name;
    const char* flags;
    bool draws;
};
void PrintTo(const WindowlessMode& mode, std::ostream* out) { *out << mode.name; }

/// The same run, twice, each on a fresh data folder of its own.
class RunTwice : public GameEndToEnd, public ::testing::WithParamInterface<WindowlessMode> {};

TEST_P(RunTwice, SameFlagsAndSeedLeaveByteIdenticalDataFoldersWithLevelTimesInSimulatedSeconds) {
    // Frames of a tenth of a second slow the bot down: it wins the first level and loses the second.
    std::string flags = std::string(GetParam().flags) + " --autoplay --levels 3 --seed 5 --dt 0.1";
    if (GetParam().draws) flags += " --screenshot '" + (dir / "shot.png").string() + "' --at-frame 0";
    std::map<std::string, std::string> files[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path folder = dir / ("data-" + std::to_string(run));
        fs::create_directories(folder);
        ASSERT_EQ(RunIn(folder, flags), 0) << log;
        const json report = Report();
        ASSERT_GE(report.at("won"), 1) << "the run is to cover a won level";
        ASSERT_GE(report.at("lost"), 1) << "the run is to cover a lost level";
        files[run] = FilesIn(folder);

        // Each level's time is its simulated seconds of play (not the milliseconds the run took).
        double levelSeconds = 0.0;
        int timed = 0;
        for (const json& line : JsonLines(folder / "analytics.jsonl")) {
            if (line.value("event_id", "").rfind("Time:", 0) != 0) continue;
            EXPECT_GT(line.at("value").get<double>(), 20.0) << line.dump();
            levelSeconds += line.at("value").get<double>();
            ++timed;
        }
        EXPECT_EQ(timed, report.at("levelsPlayed").get<int>());
        EXPECT_LT(levelSeconds, report.at("simulatedSeconds").get<double>()) << "play is part of the run";
    }
    for (const char* expected : {"DefaultPlayerProgress.save", "analytics.jsonl", "attribution.jsonl", "prefs.json"})
        EXPECT_EQ(files[0].count(expected), 1u) << expected;
    std::vector<std::string> names[2];
    for (int run = 0; run < 2; ++run)
        for (const auto& [name, bytes] : files[run]) names[run].push_back(name);
    ASSERT_EQ(names[0], names[1]);
    for (const auto& [name, bytes] : files[0]) EXPECT_EQ(bytes, files[1][name]) << name << " differs";
}

INSTANTIATE_TEST_SUITE_P(Windowless, RunTwice,
                         ::testing::Values(WindowlessMode{"Headless", "--headless", false},
                                           WindowlessMode{"Offscreen", "--offscreen --width 270 --height 480", true}),
                         [](const ::testing::TestParamInfo<WindowlessMode>& tested) { return tested.param.name; });

/// Boots the game in this process on the shipped content and a data directory of its own, so a
/// test can look at the running world.
class GameInProcess : public AppTests::InProcessGame<GameEndToEnd> {};

/// How much of the loading background the player sees: the fill's opacity through every group over
/// it, 0 while the menu is hidden.
float SeenBackground(const Menus::Background& background) {
    const engine::Image* fill = background.backgroundImage.Get();
    if (!fill || !fill->sceneObject().activeInHierarchy()) return 0.0f;
    return engine::CanvasGroup::EffectiveAlpha(*fill);
}

/// The number of times `values` turns from rising to falling or back (flat stretches do not count).
int Turns(const std::vector<float>& values) {
    int turns = 0;
    int direction = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const float step = values[i] - values[i - 1];
        if (std::fabs(step) < 1e-4f) continue;
        const int now = step > 0.0f ? 1 : -1;
        if (direction != 0 && now != direction) ++turns;
        direction = now;
    }
    return turns;
}

TEST_F(GameInProcess, TheLoadingScreenFadesInOnceAndOutOnceAtEveryLevelChange) {
    BootGame();
    engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
    const auto* menus = TarvoTools::Menus::MenuManager::LiveInstance();
    ASSERT_NE(menus, nullptr);
    const auto* background = menus->MenuList().Background<Menus::Background>();
    const auto* tapToStart = menus->MenuList().TapToStart<Menus::TapToStart>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(tapToStart, nullptr);
    ASSERT_NE(background->backgroundImage.Get(), nullptr);

    // The game starts behind an opaque background, which then fades out once.
    std::vector<float> seen;
    for (int frame = 0; frame < 600 && (seen.empty() || background->IsDisplayed()); ++frame) {
        loop.RunFrame();
        seen.push_back(SeenBackground(*background));
    }
    ASSERT_FALSE(background->IsDisplayed());
    EXPECT_FLOAT_EQ(seen.front(), 1.0f) << "opaque from the first frame";
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << "it only ever fades out";
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);

    for (int frame = 0; frame < 600 && !tapToStart->IsDisplayed(); ++frame) loop.RunFrame();
    const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    engine::Input::InjectDown(0, centre);
    loop.RunFrame();
    engine::Input::InjectUp(0, centre);
    using Levels::LevelSceneDefault;
    const auto playing = [] {
        const LevelSceneDefault* level = Levels::Level<LevelSceneDefault>::Instance();
        return level && level->CurrentState() == level->GetState<LevelSceneDefault::Play>();
    };
    for (int frame = 0; frame < 120 && !playing(); ++frame) loop.RunFrame();
    ASSERT_TRUE(playing());
    Levels::Level<LevelSceneDefault>::Instance()->GoToLose();

    // The level change: the background fades in over the lose screen, the level is replaced, and
    // the background fades out, each once.
    seen.clear();
    bool shown = false;
    for (int frame = 0; frame < 1200 && !(shown && !background->IsDisplayed()); ++frame) {
        loop.RunFrame();
        shown = shown || background->IsDisplayed();
        seen.push_back(SeenBackground(*background));
    }
    ASSERT_TRUE(shown);
    ASSERT_FALSE(background->IsDisplayed());
    const auto opaque = std::max_element(seen.begin(), seen.end());
    EXPECT_FLOAT_EQ(*opaque, 1.0f);
    EXPECT_EQ(Turns(seen), 1) << "once up, once down";
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
}

TEST_F(GameInProcess, SavedLevelSevenStartsTheLevelTheProgressionPicksAndShowsLevelEight) {
    std::ofstream(Progress()) << R"({"level":7})";
    BootGame();
    engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
    const auto* menus = TarvoTools::Menus::MenuManager::LiveInstance();
    ASSERT_NE(menus, nullptr);
    auto* tapToStart = menus->MenuList().TapToStart<Menus::TapToStart>();
    ASSERT_NE(tapToStart, nullptr);
    for (int frame = 0; frame < 1200 && tapToStart->State() != TarvoTools::Menus::Menu::States::Shown; ++frame)
        loop.RunFrame();
    ASSERT_EQ(tapToStart->State(), TarvoTools::Menus::Menu::States::Shown) << "the intro waits for a tap";
    ASSERT_NE(tapToStart->levelText.Get(), nullptr);
    EXPECT_EQ(tapToStart->levelText.Get()->text, "LEVEL 8");

    Games::Game* game = Games::Game::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Games::Game::CurrentPlayerLevel(), 7);
    const auto* picked = dynamic_cast<Levels::LevelDataDefault*>(game->LevelProgression()->GetLevel(7));
    const auto* loaded = dynamic_cast<Levels::LevelDataDefault*>(game->LevelData());
    ASSERT_NE(picked, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->SceneName(), picked->SceneName());
    EXPECT_EQ(loaded->AnalyticsId(), picked->AnalyticsId());
}

TEST_F(GameInProcess, TheIntegrationCheckPanelOpensAboveTheLoadingScreen) {
    BootGame();
    engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
    QuillSDK::IntegrationChecker::ShowIntegrationChecker();
    const auto* menus = TarvoTools::Menus::MenuManager::LiveInstance();
    ASSERT_NE(menus, nullptr);
    // The menus' input blocker lies above every canvas while a menu animates: look once it is off.
    loop.RunFrame();
    for (int frame = 0; frame < 60 && menus->IsBlocked(); ++frame) loop.RunFrame();
    ASSERT_FALSE(menus->IsBlocked());
    const auto* background = menus->MenuList().Background<Menus::Background>();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->IsDisplayed()) << "the first level loads behind the background";
    const QuillSDK::IntegrationChecker* panel = QuillSDK::IntegrationChecker::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->closeButton.Get(), nullptr);

    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    const engine::Graphic* hit = events->RaycastAll(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform().IsChildOf(panel->transform()))
        << "the screen centre shows " << hit->sceneObject().name() << ", not the panel";
    const engine::Vector3 close = panel->closeButton->transform().position();
    const engine::Graphic* closeHit = events->RaycastAll(engine::Vector2(close.x, close.y));
    ASSERT_NE(closeHit, nullptr);
    EXPECT_TRUE(closeHit->transform().IsChildOf(panel->closeButton->transform()))
        << "a tap on the close button meets " << closeHit->sceneObject().name();

    engine::Input::InjectDown(0, engine::Vector2(close.x, close.y));
    loop.RunFrame();
    engine::Input::InjectUp(0, engine::Vector2(close.x, close.y));
    loop.RunFrame();
    EXPECT_FALSE(panel->IsOpen()) << "a tap on the close button closes the panel";
}

TEST_F(GameInProcess, TheLevelTimeIsTheSimulatedSecondsFromPlayStartToTheWin) {
    engine::services::LocalGameAnalytics& analytics = engine::services::LocalGameAnalytics::Shared();
    analytics.Clear();
    BootGame();
    EXPECT_EQ(engine::WallClock::UnixSeconds(), engine::WallClock::SimulatedEpoch) << "a windowless run's clock";
    engine::Loop loop(engine::Loop::Settings{true, 1.0 / 60.0});
    app::Autoplay bot;
    const auto find = [&analytics](const std::string& id) -> const engine::services::AnalyticsEvent* {
        for (const engine::services::AnalyticsEvent& event : analytics.Events())
            if (event.eventId == id) return &event;
        return nullptr;
    };
    std::optional<double> playStartedAt;
    for (int frame = 0; frame < 20000 && !find("Time:Level_0001"); ++frame) {
        bot.Step();
        loop.RunFrame();
        if (!playStartedAt && find("Start:Level_0001")) playStartedAt = loop.simulatedSeconds();
    }
    ASSERT_TRUE(playStartedAt.has_value());
    ASSERT_NE(find("Complete:Level_0001"), nullptr) << "the bot wins the first level";
    const engine::services::AnalyticsEvent* time = find("Time:Level_0001");
    ASSERT_TRUE(time->value.has_value());
    const double played = loop.simulatedSeconds() - *playStartedAt;
    EXPECT_GT(played, 30.0);
    // The session clock moves once a frame, with the components' Update, and the arrival is met in a
    // physics step before that: the time may miss the winning frame, never more.
    EXPECT_NEAR(*time->value, played, 1.0 / 60.0 + 1e-3);
}

}  // namespace
