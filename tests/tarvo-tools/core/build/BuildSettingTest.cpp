/*
 * Writes a settings asset into temporary content, loads it through the singleton registry and
 * checks the typed values and their text form. The order matters: the asset must be written before
 * LoadAssets, and Instance is read only after that.
 */
#include <gtest/gtest.h>

#include "../patterns/TempContent.h"
#include "engine/core/Log.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/build/BuildSetting.h"
#include "tarvo-tools/core/build/BuildSettingJSON.h"
#include "tarvo-tools/core/build/ScriptingSymbolManaged.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace {

using namespace TarvoTools::Core::Build;
using TarvoTools::Core::DesignPatterns::SingletonRegistry;

// Every test gets its own simulation and content folder, so a test that writes no asset really
// starts without one.
class BuildSettingTest : public ::testing::Test {
protected:
    engine::Simulation sim;
    TarvoTests::TempContent content;
};

TEST_F(BuildSettingTest, LoadsFromBuildHelpersSettingBeforeTheFirstScene) {
    // The asset is found by its name, and the type entry states which class to create. Platform
    // and build type are stored as enum names, while both numbers are strings, so "1.4.2" and "87"
    // come back unchanged.
    content.WriteAsset("BuildHelpersSetting", R"({"type": "TarvoTools::Core::Build::BuildSetting",
        "platform": "Android", "buildType": "SoftLaunch", "versionNumber": "1.4.2", "buildNumber": "87"})");
    SingletonRegistry::LoadAssets();
    const BuildSetting* setting = BuildSetting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Platform(), Platforms::Android);
    EXPECT_EQ(setting->BuildType(), BuildTypes::SoftLaunch);
    EXPECT_EQ(setting->VersionNumber(), "1.4.2");
    EXPECT_EQ(setting->BuildNumber(), "87");

    // The JSON form holds plain text, so the enum values must turn back into the same names that
    // the asset used.
    const BuildSettingJSON json = BuildSettingJSON::From(*setting);
    EXPECT_EQ(json.Platform, "Android");
    EXPECT_EQ(json.BuildType, "SoftLaunch");
    EXPECT_EQ(json.VersionNumber, "1.4.2");
    EXPECT_EQ(json.BuildNumber, "87");
}

TEST_F(BuildSettingTest, FieldsMissingFromTheAssetKeepTheirDefaults) {
    // Only the type is given, so each value checked below comes from the class itself and not from
    // the asset.
    content.WriteAsset("BuildHelpersSetting", R"({"type": "TarvoTools::Core::Build::BuildSetting"})");
    SingletonRegistry::LoadAssets();
    ASSERT_NE(BuildSetting::Instance(), nullptr);
    const BuildSettingJSON json = BuildSettingJSON::From(*BuildSetting::Instance());
    EXPECT_EQ(json.Platform, "iOs");
    EXPECT_EQ(json.BuildType, "Development");
    EXPECT_EQ(json.VersionNumber, "0.0.0");
    EXPECT_EQ(json.BuildNumber, "0");
}

TEST_F(BuildSettingTest, MissingAssetsLeaveTheInstancesEmptyWithoutAMessage) {
    engine::LogCapture log;
    SingletonRegistry::LoadAssets();
    // Null is the normal result for an absent asset, so callers have to check for it. This also
    // requires that no instance loaded by an earlier test survives.
    EXPECT_EQ(BuildSetting::Instance(), nullptr);
    EXPECT_EQ(ScriptingSymbolManaged::Instance(), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST(BuildTypesText, EveryValueHasItsName) {
    struct Case {
        BuildTypes type;
        const char* name;
    };
    for (const Case c : {Case{BuildTypes::Development, "Development"}, Case{BuildTypes::UA, "UA"},
                         Case{BuildTypes::SoftLaunch, "SoftLaunch"}, Case{BuildTypes::Launch, "Launch"}})
        EXPECT_EQ(ToString(c.type), c.name);
    // The spelling with a small s is part of the contract, since this text also appears in the
    // JSON form.
    EXPECT_EQ(ToString(Platforms::iOs), "iOs");
    EXPECT_EQ(ToString(Platforms::Android), "Android");
}

}  // namespace
