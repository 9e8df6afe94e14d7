// The shipped game's advertisement flow, played in this process with the debug adapter (banner strip,
// interstitial screen, rewarded skip offer) and drawn offscreen by the executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OffscreenShot.h"
#include "ScratchTest.h"
#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/LevelResults.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Find.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Loop.h"
#include "engine/ui/Button.h"
#include "levels/Game.h"
#include "levels/Level.h"
#include "levels/LevelSceneDefault.h"
#include "sdk/DebugInterstitial.h"
#include "tarvo-tools/audio/EasyAudio.h"
#include "tarvo-tools/menus/manager/MenuManager.h"
#include "tarvo-tools/quill-manager/Advertisement.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Levels::LevelSceneDefault;

/// The design and progression event names of an `analytics.jsonl`, in order, once the lines handed to the
/// file writer are written.
std::vector<std::string> EventIds(const fs::path& file) {
    engine::FileWriter::Shared().Flush();
    std::vector<std::string> ids;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) {
            const json record = json::parse(line);
            if (record.contains("event_id")) ids.push_back(record.at("event_id").get<std::string>());
        }
    return ids;
}

bool Has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The shipped game booted in this process on a data directory of its own.
class AdsFlow : public AppTests::InProcessGame<> {
protected:
    /// Boots with `remoteConfigs` (a JSON object of remote settings) served.
    void Boot(const json& remoteConfigs = json::object()) {
        std::ofstream(data / "remote-config.json") << json{{"configs", remoteConfigs}}.dump();
        BootGame();
    }
    /// Runs frames until `done` holds, at most `seconds` of simulated time; answers `done()`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !done(); ++frame) loop.RunFrame();
        return done();
    }
    /// A tap (down, a frame, up) in the middle of `graphic`'s rectangle.
    void Tap(const engine::Component& graphic) {
        const auto& area = static_cast<const engine::RectTransform&>(graphic.transform());
        const engine::Vector3 at = area.TransformPoint({area.rect().center().x, area.rect().center().y, 0.0f});
        engine::Input::InjectDown(0, {at.x, at.y});
        loop.RunFrame();
        engine::Input::InjectUp(0, {at.x, at.y});
        loop.RunFrame();
    }
    /// Taps the start screen as soon as it shows, then steers nothing until the convoy is lost.
    void TapToStartThenLose() {
        const auto* menus = TarvoTools::Menus::MenuManager::LiveInstance();
        ASSERT_NE(menus, nullptr);
        ASSERT_TRUE(RunUntil([&] { return menus->MenuList().TapToStart()->IsDisplayed(); }, 10));
        engine::Input::InjectDown(0, {540, 1000});
        loop.RunFrame();
        engine::Input::InjectUp(0, {540, 1000});
        ASSERT_TRUE(RunUntil(InState<LevelSceneDefault::Lose>, 120));
    }
    static LevelSceneDefault* Level() { return Levels::Level<LevelSceneDefault>::Instance(); }
    template <class S>
    static bool InState() {
        const LevelSceneDefault* level = Level();
        return level && level->CurrentState() == level->GetState<S>();
    }
    std::vector<std::string> Events() const { return EventIds(data / "analytics.jsonl"); }

    engine::Loop loop{engine::Loop::Settings{true, 1.0 / 60.0}};
};

TEST_F(AdsFlow, TwelveLevelsOfAutoplayShowInterstitialsAtLevelEndSpacedByTheRemoteGap) {
    Boot({{"InterEvery", 45}});
    auto* ads = TarvoTools::QuillManager::Advertisement::Instance();
    ASSERT_NE(ads, nullptr);
    std::vector<std::int64_t> shows, hides;
    // The game is silent while each ad plays and comes back after it.
    std::vector<float> volumes;
    const auto volume = [] { return TarvoTools::EasyAudios::EasyAudio::Instance()->Volume(); };
    ads->OnInterstitialShow.AddListener([&] {
        shows.push_back(engine::WallClock::UnixSeconds());
        volumes.push_back(volume());
    });
    ads->OnInterstitialHide.AddListener([&] {
        hides.push_back(engine::WallClock::UnixSeconds());
        volumes.push_back(volume());
    });

    app::LevelResults results;
    app::Autoplay bot;
    for (int frame = 0; frame < 60 * 60 * 30 && results.unloaded() < 12; ++frame) {
        bot.Step();
        loop.RunFrame();
    }
    ASSERT_EQ(results.unloaded(), 12);
    EXPECT_EQ(TarvoTools::QuillManager::Advertisement::showAdsEvery, 45) << "the served gap is in force";

    ASSERT_GE(shows.size(), 3u) << "several interstitials in twelve levels";
    // The bot closed each one with the screen's own button, so every show has its end.
    EXPECT_GE(hides.size() + 1, shows.size());
    for (std::size_t i = 1; i < shows.size(); ++i) EXPECT_GT(shows[i] - hides[i - 1], 45) << "interstitial " << i;
    for (std::size_t i = 0; i < volumes.size(); ++i) EXPECT_EQ(volumes[i], i % 2 ? 1.0f : 0.0f) << "ad event " << i;

    const std::vector<std::string> ids = Events();
    int shown = 0, completed = 0;
    for (const std::string& id : ids) {
        shown += id == "AdsEstimation:Interstitial:Placement:LevelEnd:Show" ? 1 : 0;
        completed += id == "AdsEstimation:Interstitial:Placement:LevelEnd:Completed" ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(shows.size()));
    EXPECT_GE(completed + 1, shown);
    EXPECT_TRUE(Has(ids, "AdsEstimation:Interstitial:Completed"));
    EXPECT_TRUE(Has(ids, "AdsEstimation:Banner:Show"));
    EXPECT_FALSE(Has(ids, "AdsEstimation:Rewarded:Show")) << "the bot declines nothing it was not offered";
}

TEST_F(AdsFlow, TakingTheLoseScreensSkipOfferPlaysTheRewardedVideoAndSkipsTheLevel) {
    Boot();
    ASSERT_NO_FATAL_FAILURE(TapToStartThenLose());
    const engine::Ref<LevelSceneDefault> lost(Level());

    engine::SceneObject* offer = engine::SceneObject::Find("SkipOffer");
    ASSERT_NE(offer, nullptr);
    engine::SceneObject* skip = engine::SceneObject::Find("SkipButton");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(RunUntil([&] { return offer->activeInHierarchy(); }, 1));
    EXPECT_TRUE(Has(Events(), "AdsEstimation:Rewarded:Propose"));
    // The screen holds past its usual two seconds while the offer waits.
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(InState<LevelSceneDefault::Lose>());

    ASSERT_TRUE(skip->GetComponent<engine::Button>()->IsInteractable()) << "a video is ready";
    Tap(*skip->GetComponent<engine::Button>());
    EXPECT_TRUE(Has(Events(), "AdsEstimation:Rewarded:Placement:SkipLevel:Show"));
    const QuillSDK::DebugInterstitial* video = engine::FindObjectOfType<QuillSDK::DebugInterstitial>();
    ASSERT_NE(video, nullptr);
    // The countdown stopped when the offer was taken: the video can run longer than it.
    ASSERT_TRUE(RunUntil([&] { return video->CanClose(); }, 5));
    EXPECT_TRUE(InState<LevelSceneDefault::Lose>()) << "held while the video plays";
    Tap(*video->closeButton.Get());

    const std::vector<std::string> ids = Events();
    EXPECT_TRUE(Has(ids, "AdsEstimation:Rewarded:Completed"));
    EXPECT_TRUE(Has(ids, "Skip:Level_0001"));
    EXPECT_FALSE(Has(ids, "AdsEstimation:Rewarded:Cancelled"));
    engine::FileWriter::Shared().Flush();
    EXPECT_EQ(OffscreenShots::ReadText(data / "DefaultPlayerProgress.save"), R"({"level":1})");
    ASSERT_TRUE(RunUntil([&] { return !lost.Get() && InState<LevelSceneDefault::Intro>(); }, 20))
        << "the next level loads";
    EXPECT_EQ(Games::Game::CurrentPlayerLevel(), 1);
    EXPECT_FALSE(Has(Events(), "Start:Level_0001") && std::count(ids.begin(), ids.end(), "Start:Level_0001") > 1)
        << "the lost level is not replayed";
}

TEST_F(AdsFlow, ALetRunOutSkipOfferRetriesTheLevelAndSavesNothing) {
    Boot();
    ASSERT_NO_FATAL_FAILURE(TapToStartThenLose());
    const engine::Ref<LevelSceneDefault> lost(Level());
    ASSERT_TRUE(RunUntil(InState<LevelSceneDefault::Unload>, 10)) << "the countdown declines the offer";
    ASSERT_TRUE(RunUntil([&] { return !lost.Get() && InState<LevelSceneDefault::Intro>(); }, 20));
    EXPECT_EQ(Games::Game::CurrentPlayerLevel(), 0);
    EXPECT_FALSE(fs::exists(data / "DefaultPlayerProgress.save"));
    const std::vector<std::string> ids = Events();
    EXPECT_FALSE(Has(ids, "Skip:Level_0001"));
    EXPECT_FALSE(Has(ids, "AdsEstimation:Rewarded:Show"));
}

TEST_F(AdsFlow, SkipLevelOutsideTheLoseScreenLeavesTheLevelAlone) {
    Boot();
    ASSERT_TRUE(RunUntil(InState<LevelSceneDefault::Intro>, 10));
    Games::Game::Instance()->SkipLevel(true);
    Games::Game::Instance()->SkipLevel(false);
    loop.RunFrame();
    EXPECT_TRUE(InState<LevelSceneDefault::Intro>());
    EXPECT_EQ(Games::Game::CurrentPlayerLevel(), 0);
    EXPECT_FALSE(Has(Events(), "Skip:Level_0001"));
}

// ---- drawn offscreen by the executable -------------------------------------------------------

using OffscreenShots::NearWhite;
using OffscreenShots::Picture;
using OffscreenShots::Pixel;

/// The game's yellow (#FFD23F).
bool Yellow(Pixel p) { return p.r > 220 && p.g > 180 && p.b < 110; }
/// The ad screen's near-black blue (#101820).
bool AdDark(Pixel p) { return p.r < 40 && p.g < 50 && p.b < 60; }

class AdsScreenshot : public AdsFlow {
protected:
    /// Runs `convoy --offscreen` at 270 × 480 to frame `frame` with `args` and decodes the picture.
    Picture Shoot(long long frame, const std::string& args = "") { return OffscreenShots::Shoot(dir, data, frame, args); }
    std::string Remote(const json& configs) {
        const fs::path file = dir / "remote.json";
        std::ofstream(file) << json{{"configs", configs}}.dump();
        return "--remote-config '" + file.string() + "'";
    }
};

TEST_F(AdsScreenshot, TheBannerStandsOnItsStripAtTheBottomOnceShown) {
    // The banner is asked for 5 s after start; its strip's yellow edge lies 186 to 200 units above
    // the bottom, the banner (dark) below it.
    const auto edge = [](const Picture& p) { return p.ShareInUnits(40, 1920 - 198, 1040, 1920 - 188, Yellow); };
    const auto banner = [](const Picture& p) {
        return p.ShareInUnits(40, 1920 - 160, 1040, 1920 - 10, [](Pixel x) { return x.r + x.g + x.b < 3 * 70; });
    };
    const Picture before = Shoot(200);
    EXPECT_LT(edge(before), 0.2) << "no strip before the banner";
    fs::remove_all(data);
    const Picture after = Shoot(420);
    EXPECT_GT(edge(after), 0.8);
    EXPECT_GT(banner(after), 0.9);
}

TEST_F(AdsScreenshot, AnInterstitialCoversTheGameWithItsFilledCloseButton) {
    // Short remote gaps: an idle player on the start screen gets an automatic interstitial at once;
    // 3.5 s later its close button has filled.
    const Picture picture = Shoot(420, Remote({{"AutoAdsEvery", 1}, {"InterEvery", 1}}));
    EXPECT_GT(picture.ShareInUnits(920 + 15, 40 + 15, 1040 - 15, 160 - 15, NearWhite), 0.9) << "the full close button";
    EXPECT_GT(picture.ShareInUnits(0, 200, 1080, 700, AdDark), 0.9) << "the ad's screen over the game and its menus";
    EXPECT_GT(picture.ShareInUnits(100, 840, 980, 1080, NearWhite), 0.03) << "its text";
}

TEST_F(AdsScreenshot, ALostLevelOfATouchScriptProposesTheSkipOfferOnTheLoseScreen) {
    // One tap on the start screen, then nothing: the convoy is lost, and the lose screen holds its
    // rewarded offer for the four seconds of its countdown. A headless run of the same script says
    // when the level was lost (its level time counts from the tap's start of play).
    const fs::path script = dir / "tap.txt";
    std::ofstream(script) << "4.0 down 135 240\n4.05 up 135 240\n";
    const std::string input = "--input '" + script.string() + "'";
    const std::string headless = std::string(CONVOY_EXECUTABLE) + " --headless --width 270 --height 480 --data-dir '" +
                                 data.string() + "' " + input + " --seconds 120 2> /dev/null";
    ASSERT_EQ(std::system(headless.c_str()), 0);
    double lostAfter = 0;
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (line.find("\"Time:Level_0001\"") != std::string::npos) lostAfter = json::parse(line).at("value");
    ASSERT_GT(lostAfter, 0) << "the level was played and lost";
    EXPECT_TRUE(Has(Events(), "AdsEstimation:Rewarded:Propose"));
    EXPECT_TRUE(Has(Events(), "AdsEstimation:Rewarded:Placement:SkipLevel:Propose"));
    fs::remove_all(data);

    const Picture picture = Shoot(static_cast<long long>((4.0 + lostAfter + 2.5) * 60.0), input);
    // The yellow skip button in the lower half, the title above it.
    EXPECT_GT(picture.ShareInUnits(260, 1250, 820, 1410, Yellow), 0.5) << "the skip-level button";
    EXPECT_GT(picture.ShareInUnits(60, 640, 1020, 800, [](Pixel p) { return p.r > 200 && p.g < 150; }), 0.05)
        << "the lose title";
    EXPECT_FALSE(Has(Events(), "AdsEstimation:Rewarded:Show")) << "offered, not taken";
}

}  // namespace
