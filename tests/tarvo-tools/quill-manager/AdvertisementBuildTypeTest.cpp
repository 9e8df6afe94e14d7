/*
 * Checks which debug flags a new Advertisement takes from the build type: Development turns the
 * log on, UA turns ads off, and SoftLaunch and Launch do neither. The setting asset is written,
 * then loaded, and only then is the component added, because the flags are read at creation.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/patterns/TempContent.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"
#include "tarvo-tools/quill-manager/Advertisement.h"

namespace {

using TarvoTools::QuillManager::Advertisement;

// A build type as spelled in the asset, with the two flags expected from it. The same text names
// the test case.
struct BuildTypeCase {
    const char* buildType;
    bool debugEnableLog;
    bool debugNoAds;
};

class AdvertisementBuildTypeTest : public ::testing::TestWithParam<BuildTypeCase> {
protected:
    engine::Simulation sim;
    TarvoTests::TempContent content;
};

TEST_P(AdvertisementBuildTypeTest, DebugFlagsComeFromTheBuildTypeAtCreation) {
    content.WriteAsset("BuildHelpersSetting", std::string(R"({"type": "TarvoTools::Core::Build::BuildSetting", "buildType": ")") +
                                                  GetParam().buildType + "\"}");
    TarvoTools::Core::DesignPatterns::SingletonRegistry::LoadAssets();
    Advertisement* ads = engine::SceneObject::Create("Advertisement")->AddComponent<Advertisement>();
    // No Initialize() and no frame come before these checks, so adding the component must have set
    // the flags.
    EXPECT_EQ(ads->debugEnableLog, GetParam().debugEnableLog);
    EXPECT_EQ(ads->DebugNoAds(), GetParam().debugNoAds);
}

INSTANTIATE_TEST_SUITE_P(BuildTypes, AdvertisementBuildTypeTest,
                         ::testing::Values(BuildTypeCase{"Development", true, false}, BuildTypeCase{"UA", false, true},
                                           BuildTypeCase{"SoftLaunch", false, false},
                                           BuildTypeCase{"Launch", false, false}),
                         [](const auto& tested) { return std::string(tested.param.buildType); });

}  // namespace
