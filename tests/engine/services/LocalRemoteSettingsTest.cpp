/*
 * Checks how the local remote settings read their values from a JSON file and serve them as
 * strings. The order is fixed: the file is written, `Start` begins the fetch, and the next `Tick`
 * makes the settings ready and calls the update callback. Until then, and for names without a
 * value, the caller's default comes back. A faulty file still completes the fetch, but with one
 * error and no values. Tests that fetch repeatedly call `Reset` in between, because the object is
 * shared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDataDirectory.h"
#include "engine/core/Log.h"
#include "engine/services/LocalRemoteSettings.h"
#include "engine/services/RemoteSettings.h"

namespace ServicesTests {
namespace {

using engine::services::LocalRemoteSettings;

class LocalRemoteSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The chosen file is set on the shared object, so the path would otherwise carry over into
        // later tests.
        remote.SetRemoteConfigFile({});
    }
    // Replaces any earlier contents and closes the file before returning, so it must be called
    // before the fetch that should see the text.
    void Serve(const std::string& text) { std::ofstream(data.root() / "remote-config.json") << text; }

    TempDataDirectory data;
    LocalRemoteSettings& remote = LocalRemoteSettings::Shared();
};

TEST_F(LocalRemoteSettingsTest, ValuesBecomeReadyOnTheFirstTickAfterStartWithOneUpdate) {
    // A string, a boolean and a number: all three are served as text, so `true` becomes "true" and
    // 12.5 becomes "12.5".
    Serve(R"({"configs": {"InterEvery": "45", "AutoAds": true, "AutoAdsEvery": 12.5},
              "abTestId": "t1", "abVariantId": "v2"})");
    int updates = 0;
    remote.AddOnRemoteConfigsUpdated([&] { ++updates; });
    remote.Tick();
    EXPECT_FALSE(remote.IsRemoteConfigsReady()) << "nothing before the start";
    remote.Start();
    EXPECT_FALSE(remote.IsRemoteConfigsReady());
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("InterEvery", "30"), "30") << "not served before ready";
    remote.Tick();
    EXPECT_TRUE(remote.IsRemoteConfigsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("InterEvery", "30"), "45");
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("AutoAds", "false"), "true");
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("AutoAdsEvery", "0"), "12.5");
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("Missing", "dflt"), "dflt");
    EXPECT_EQ(remote.ABTestId(), "t1");
    EXPECT_EQ(remote.ABTestVariantId(), "v2");
    // A further tick must not announce the same values again.
    remote.Tick();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(&engine::services::RemoteSettings::Current(), &remote);
}

TEST_F(LocalRemoteSettingsTest, ABrokenFileIsOneErrorNamingItAndServesNothing) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // The last two cases have a good "InterEvery" beside the faulty entry. Getting the default 30
    // instead of 45 shows that one bad entry rejects the whole file.
    const std::vector<Case> cases = {
        {"not JSON", R"({"configs": {"InterEvery": "45")", "not valid JSON"},
        {"not an object", R"(["InterEvery"])", "expected an object"},
        {"configs not an object", R"({"configs": "InterEvery"})", "\"configs\" must be an object"},
        {"a value that is a list", R"({"configs": {"InterEvery": "45", "AutoAds": [1]}})", "\"AutoAds\""},
        {"a test id that is a number", R"({"configs": {"InterEvery": "45"}, "abTestId": 3})", "\"abTestId\""},
    };
    for (const Case& c : cases) {
        remote.Reset();
        Serve(c.text);
        engine::LogCapture log;
        remote.Start();
        remote.Tick();
        EXPECT_TRUE(remote.IsRemoteConfigsReady()) << c.what << ": the fetch completes without values";
        EXPECT_EQ(remote.GetRemoteConfigsValueAsString("InterEvery", "30"), "30") << c.what;
        // Stops the test if nothing was logged, before `entries()[0]` is read.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
        EXPECT_THAT(log.entries()[0].message, ::testing::HasSubstr("remote-config.json")) << c.what;
        EXPECT_THAT(log.entries()[0].message, ::testing::HasSubstr(c.error)) << c.what;
    }
}

TEST_F(LocalRemoteSettingsTest, AMissingFileServesNothingSilentlyAndAChosenFileIsReadInstead) {
    engine::LogCapture log;
    remote.Start();
    remote.Tick();
    EXPECT_TRUE(remote.IsRemoteConfigsReady());
    EXPECT_TRUE(log.entries().empty());

    const std::filesystem::path chosen = data.root() / "elsewhere.json";
    std::ofstream(chosen) << R"({"configs": {"Difficulty": "2"}})";
    // Both files exist with different values, so the answer tells which was read: 2 from the
    // chosen file, 1 from the usual one.
    Serve(R"({"configs": {"Difficulty": "1"}})");
    remote.Reset();
    remote.SetRemoteConfigFile(chosen);
    remote.Start();
    remote.Tick();
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("Difficulty", "0"), "2");

    remote.Reset();
    remote.SetRemoteConfigFile(data.root() / "typo.json");
    remote.Start();
    remote.Tick();
    // The usual file still offers 1, so getting the default 0 shows that a missing chosen file is
    // not replaced by it.
    EXPECT_EQ(remote.GetRemoteConfigsValueAsString("Difficulty", "0"), "0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "typo.json: no such file"), 1u) << "a file asked for must exist";
}

}  // namespace
}  // namespace ServicesTests
