/*
 * Simulates application starts and checks how the stored version is compared with the running one,
 * and when update callbacks run. The result of a start lives in static members and the last seen
 * version in the stored settings, so both outlast the simulation of a single start. Each test
 * therefore works in a temporary settings folder and calls Start once or more in sequence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/build/AppVersion.h"

namespace {

using TarvoTools::Core::Build::AppVersion;
using Versions = std::vector<std::pair<std::string, std::string>>;

/// Each test runs on stored settings of its own; `Start()` is one application start.
class AppVersionTest : public ::testing::Test {
protected:
    AppVersionTest() {
        // The path has to change before DeleteAll, so that the wipe hits the temporary folder and
        // not the settings in use before the test.
        engine::Application::SetPersistentDataPath(folder);
        engine::Prefs::DeleteAll();
    }
    ~AppVersionTest() override {
        engine::Application::SetPersistentDataPath(previousFolder);
        std::filesystem::remove_all(folder);
    }

    void Start() {
        // The simulation ends with this function, so a second call meets a new component but the
        // same statics and stored settings.
        engine::Simulation sim;
        engine::SceneObject::Create("AppVersion")->AddComponent<AppVersion>();
    }

    AppVersion::UpdatedCallback Record() {
        // The callback writes into the fixture through this, so it must not be called after the
        // test has ended.
        return [this](const std::string& previous, const std::string& current) { calls.emplace_back(previous, current); };
    }

    // Read by its initialiser, before the constructor body switches the path; the destructor puts
    // this value back.
    const std::filesystem::path previousFolder = engine::Application::persistentDataPath();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvo-appversion-" + std::to_string(::getpid()));
    const std::string version = engine::Application::version();
    Versions calls;
};

TEST_F(AppVersionTest, FirstStartIsAnUpdateFromZeroAndTheNextStartIsNot) {
    Start();
    EXPECT_TRUE(AppVersion::isInitialized);
    EXPECT_TRUE(AppVersion::hasBeenUpdated);
    EXPECT_EQ(AppVersion::previousVersion, "0.0.0");
    EXPECT_EQ(AppVersion::currentVersion, version);
    EXPECT_EQ(engine::Prefs::GetString("AppVersion"), version);

    // The first start stored the running version, so this one finds equal versions and reports no
    // update.
    Start();
    EXPECT_FALSE(AppVersion::hasBeenUpdated);
    EXPECT_EQ(AppVersion::previousVersion, version);
}

TEST_F(AppVersionTest, StartAfterAnUpdateReportsThePreviousVersion) {
    engine::Prefs::SetString("AppVersion", "0.0.9");
    Start();
    EXPECT_TRUE(AppVersion::hasBeenUpdated);
    EXPECT_EQ(AppVersion::previousVersion, "0.0.9");
}

TEST_F(AppVersionTest, CallbackGivenAfterTheCheckRunsAtOnceOnlyOnAnUpdatedStart) {
    Start();
    AppVersion::WhenUpdated(Record());
    EXPECT_EQ(calls, (Versions{{"0.0.0", version}}));

    Start();
    AppVersion::WhenUpdated(Record());
    EXPECT_EQ(calls.size(), 1u) << "a start without update never calls it";
}

TEST_F(AppVersionTest, CallbackGivenBeforeTheCheckRunsOnceWhenItFindsAnUpdate) {
    // Earlier tests in the same process may have left this true, and the callback would then be
    // handled at once and not kept for the coming check.
    AppVersion::isInitialized = false;  // as at application start
    engine::Prefs::SetString("AppVersion", "0.0.1");
    AppVersion::WhenUpdated(Record());
    EXPECT_TRUE(calls.empty());
    Start();
    EXPECT_EQ(calls, (Versions{{"0.0.1", version}}));
    Start();
    EXPECT_EQ(calls.size(), 1u) << "kept callbacks are dropped once called";
}

}  // namespace
