/*
 * Checks the look of the six level scenes as shipped in the content folder, not test data. For
 * each level it reads the scene file to see which preset it names, loads that preset through the
 * engine and holds its sky, fog and light to limits for readability. The limits are ranges, so
 * colours can be tuned within them without touching the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "tarvo-tools/render-settings/RenderSettingData.h"

namespace RenderSettingsTests {
namespace {

using TarvoTools::RenderSettings::RenderSettingData;

// A plain average of the channels, without weighting green higher as a measure of perceived
// brightness would.
float Mean(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }

/// The game's own content folder (set by the test runner).
class GamePresetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("CONVOY_ASSETS");
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing runs
        // without a content folder.
        ASSERT_NE(assets, nullptr) << "CONVOY_ASSETS names the game's content folder";
        root = assets;
        engine::Content::Initialise(root);
    }
    void TearDown() override { engine::Content::Shutdown(); }

    /// The preset the scene's `RenderSetting` names, or "" when it has none.
    std::string PresetOfScene(const std::string& scene) const {
        std::ifstream in(root / "scenes" / (scene + ".scene.json"));
        const nlohmann::json objects = nlohmann::json::parse(in);
        // The first render setting found in file order decides; one that has no asset gives "" and
        // does not make the search go on.
        for (const auto& object : objects)
            for (const auto& component : object.value("components", nlohmann::json::array()))
                if (component.value("type", "") == "TarvoTools::RenderSettings::RenderSetting")
                    return component.at("renderSettingsData").value("asset", "");
        return "";
    }

    std::filesystem::path root;
};

TEST_F(GamePresetsTest, EachLevelCarriesItsOwnBrightLookWithFogFadingIntoItsSky) {
    // Sky colours rounded to 0..255 per channel, so two levels count as different only if they
    // differ in at least one 8-bit step.
    std::set<std::array<long, 3>> skies;
    for (int n = 1; n <= 6; ++n) {
        const std::string level = "Level_0" + std::to_string(n);
        SCOPED_TRACE(level);
        EXPECT_EQ(PresetOfScene(level), "render/" + level);
        const auto* preset = engine::Resources::Load<RenderSettingData>("render/" + level);
        ASSERT_NE(preset, nullptr);

        const auto& environment = preset->environment;
        ASSERT_TRUE(environment.skyboxMaterial.HasColor("_Color")) << "the camera clears to the sky colour";
        const engine::Color sky = environment.skyboxMaterial.GetColor("_Color");
        skies.insert({std::lround(sky.r * 255), std::lround(sky.g * 255), std::lround(sky.b * 255)});
        EXPECT_TRUE(environment.fog);
        EXPECT_EQ(environment.fogColor, sky) << "the ground fades into the sky at the horizon";
        EXPECT_EQ(environment.fogMode, engine::FogMode::Linear);
        EXPECT_GE(environment.fogStartDistance, 50.0f) << "the play area near the convoy stays clear";
        // With a fog start of 60, for example, the end has to lie beyond 160.
        EXPECT_GT(environment.fogEndDistance, environment.fogStartDistance + 100.0f);
        EXPECT_EQ(environment.ambientMode, engine::AmbientMode::Trilight);

        const auto& sun = preset->light;
        EXPECT_GE(sun.orientation.x, 30.0f) << "a high sun: short, readable shadows";
        EXPECT_LE(sun.orientation.x, 65.0f);
        // The lit shader adds ambient and sun, the sun weighted by (cos + 0.3) / 1.3 of its angle to
        // the surface: flat ground near 1.1 keeps its colours' hue, shaded sides above one half.
        const float elevation = sun.orientation.x * 3.14159265f / 180.0f;
        // The sine of the elevation is the cosine of the sun's angle to the upright of flat
        // ground. At 30 degrees the weight is (0.5 + 0.3) / 1.3 = 0.62, at 65 degrees 0.93.
        const float onGround = (std::sin(elevation) + 0.3f) / 1.3f;
        // A side edge-on to the sun has a cosine of 0, which leaves a weight of 0.23.
        const float onShadedSide = 0.3f / 1.3f;
        // Flat ground faces up and takes the sky's ambient colour, whereas upright sides take the
        // equator's; this is why the two sums use different ambient fields.
        const float ground = Mean(environment.ambientSkyColor) + Mean(sun.color) * sun.intensity * onGround;
        const float shadedSide = Mean(environment.ambientEquatorColor) + Mean(sun.color) * sun.intensity * onShadedSide;
        EXPECT_GE(ground, 0.95f);
        EXPECT_LE(ground, 1.25f) << "washed out";
        EXPECT_GE(shadedSide, 0.55f) << "too dark to read";
    }
    EXPECT_EQ(skies.size(), 6u) << "every level has a mood of its own";
}

}  // namespace
}  // namespace RenderSettingsTests
