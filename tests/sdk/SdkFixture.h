#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../engine/services/TempDataDirectory.h"
#include "engine/content/Content.h"
#include "engine/core/Prefs.h"
#include "engine/loop/Simulation.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalGameAnalytics.h"
#include "engine/services/LocalRemoteSettings.h"
#include "engine/services/SocialSdk.h"
#include "sdk/TarvoInternal.h"
#include "sdk/TarvoSDK.h"

namespace SdkTests {

/// A secret game-analytics key the tests look for in every line and log entry.
inline constexpr const char* kSecret = "s3cr3t-Analytics-Value";

/// One app over a data folder of its own and a content folder holding "TarvoSettings" (with a
/// secret key and the adapter asked for) and the game's SDK templates; `Boot()` runs the SDK
/// start-up, `Reboot()` quits and starts the app again over the same data folder.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        simulation_.emplace();
        data_.emplace();
        contentRoot_ = data_->root() / "assets";
        for (const char* name : {"BannerBackground", "Debug/DebugInterstitial", "IntegrationChecker"}) {
            const std::filesystem::path target = contentRoot_ / "resources" / (std::string(name) + ".template.json");
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(SourceAssets() / "resources" / (std::string(name) + ".template.json"), target);
        }
        WriteSettings("");
        ResetServices();
    }

    void TearDown() override {
        simulation_.reset();
        ResetServices();
        engine::Content::Shutdown();
        data_.reset();
    }

    /// Writes "TarvoSettings" with `adapter` ("" or "Debug") and reopens the content.
    void WriteSettings(std::string_view adapter) {
        std::ofstream(contentRoot_ / "resources" / "TarvoSettings.asset.json")
            << R"({"type": "QuillSDK::TarvoSettings", "studioName": "Test Studio", "gameName": "Test Game",
                   "gameId": "test", "gameState": "Live", "advertisementAdapter": ")"
            << adapter << R"(",
                   "iOs": {"gameAnalyticsGameKey": "ga-game-key", "gameAnalyticsSecretKey": ")"
            << kSecret << R"(",
                           "attributionAppKey": "attr-dev-key", "attributionAppId": "id123", "socialAppId": "social-1"}})";
        engine::Content::Initialise(contentRoot_);
        QuillSDK::TarvoInternal::Reset();
    }

    void Boot() { QuillSDK::TarvoSDK::CreateServices(); }

    /// Quits the app and starts it again: scenes and in-memory service state go, files stay.
    void Reboot() {
        simulation_.reset();
        simulation_.emplace();
        ResetServices();
        engine::Content::Initialise(contentRoot_);
        Boot();
    }

    engine::Simulation& simulation() { return *simulation_; }
    ServicesTests::TempDataDirectory& data() { return *data_; }

    static engine::services::LocalGameAnalytics& analytics() { return engine::services::LocalGameAnalytics::Shared(); }
    static engine::services::LocalAttribution& attribution() { return engine::services::LocalAttribution::Shared(); }
    static engine::services::LocalRemoteSettings& remote() { return engine::services::LocalRemoteSettings::Shared(); }

    /// The design events recorded so far, as "name" or "name=value".
    static std::vector<std::string> DesignEvents() {
        std::vector<std::string> events;
        for (const engine::services::AnalyticsEvent& event : analytics().Events()) {
            if (event.category != "design") continue;
            std::string text = event.eventId;
            if (event.value) text += "=" + std::to_string(static_cast<long long>(*event.value));
            events.push_back(text);
        }
        return events;
    }

    static std::vector<std::string> AttributionNames() {
        std::vector<std::string> names;
        for (const auto& event : attribution().Events()) names.push_back(event.name);
        return names;
    }

private:
    static std::filesystem::path SourceAssets() {
        if (const char* assets = std::getenv("CONVOY_ASSETS")) return assets;
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    }

    static void ResetServices() {
        analytics().Clear();
        engine::Prefs::Unload();
    }

    std::optional<engine::Simulation> simulation_;
    std::optional<ServicesTests::TempDataDirectory> data_;
    std::filesystem::path contentRoot_;
};

}  // namespace SdkTests
