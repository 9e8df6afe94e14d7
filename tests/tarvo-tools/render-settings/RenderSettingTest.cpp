/*
 * Checks that a lighting preset reaches the engine's global render settings and the managed sun.
 * Environment fields are first copied one at a time in both directions. The fixture then writes
 * two preset assets, Noon and Dusk, and loads small scenes whose component applies one of them
 * when it starts or when told to. Since the render settings are global, they are put back to
 * defaults around the tests. The later tests cover which scene wins, what survives an unload, and
 * what happens when the light or the preset is absent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/patterns/TempContent.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tarvo-tools/render-settings/ManagedLight.h"
#include "tarvo-tools/render-settings/RenderSetting.h"
#include "tarvo-tools/render-settings/RenderSettingData.h"

namespace RenderSettingsTests {
namespace {

using engine::Color;
using TarvoTools::RenderSettings::Environment;
using TarvoTools::RenderSettings::RenderSetting;
using TarvoTools::RenderSettings::RenderSettingData;

engine::RenderSettings& Current() { return engine::RenderSettings::Current(); }
// For literals known to be valid: value() throws on text that does not parse.
Color Hex(std::string_view text) { return Color::FromHex(text).value(); }

/// One environment field: how to give it a value other than its default, and whether an
/// environment and the engine's settings hold the same value in it.
struct FieldCase {
    const char* name;
    std::function<void(Environment&)> set;
    // Has to report a difference while one side is still at its default, since the test relies on
    // that before it applies anything.
    std::function<bool(const Environment&, const engine::RenderSettings&)> same;
};

// The one field name is used on both sides, so the macro fits only fields spelled alike in
// Environment and in the engine's settings. Commas inside a value must sit within parentheses, as
// in Color(...), or the preprocessor would split it into more arguments.
#define FIELD_CASE(field, value) \
    FieldCase{#field, [](Environment& e) { e.field = value; }, \
              [](const Environment& e, const engine::RenderSettings& r) { return e.field == r.field; }}

TEST(RenderSettingEnvironment, AllSeventeenFieldsAreCopiedBothWays) {
    const std::vector<FieldCase> cases = {
        FieldCase{"skyboxMaterial",
                  [](Environment& e) {
                      e.skyboxMaterial.name = "Dusk";
                      e.skyboxMaterial.SetColor("_Color", Color(1.0f, 0.5f, 0.25f, 1.0f));
                  },
                  [](const Environment& e, const engine::RenderSettings& r) {
                      // A material is compared by its name and its "_Color". Whether the colour is
                      // present is compared first, and its value is read only where it exists, so
                      // two materials without one count as equal.
                      return e.skyboxMaterial.name == r.skyboxMaterial.name &&
                             e.skyboxMaterial.HasColor("_Color") == r.skyboxMaterial.HasColor("_Color") &&
                             (!e.skyboxMaterial.HasColor("_Color") ||
                              e.skyboxMaterial.GetColor("_Color") == r.skyboxMaterial.GetColor("_Color"));
                  }},
        FIELD_CASE(ambientMode, engine::AmbientMode::Trilight),
        FIELD_CASE(ambientSkyColor, Color(0.6f, 0.8f, 1.0f, 1.0f)),
        FIELD_CASE(ambientEquatorColor, Color(0.9f, 0.8f, 0.7f, 1.0f)),
        FIELD_CASE(ambientGroundColor, Color(0.4f, 0.35f, 0.3f, 1.0f)),
        FIELD_CASE(ambientIntensity, 1.3f),
        FIELD_CASE(defaultReflectionMode, engine::DefaultReflectionMode::Custom),
        FIELD_CASE(customReflection, std::string("cubemaps/Noon")),
        FIELD_CASE(defaultReflectionResolution, 128),
        FIELD_CASE(reflectionIntensity, 0.7f),
        FIELD_CASE(reflectionBounces, 2),
        FIELD_CASE(fog, true),
        FIELD_CASE(fogColor, Color(0.6f, 0.85f, 0.95f, 1.0f)),
        FIELD_CASE(fogMode, engine::FogMode::ExponentialSquared),
        FIELD_CASE(fogStartDistance, 40.0f),
        FIELD_CASE(fogEndDistance, 180.0f),
        FIELD_CASE(fogDensity, 0.02f),
    };
    // Guards the list itself: a case added or dropped has to be matched here.
    ASSERT_EQ(cases.size(), 17u);
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from defaults, so a value applied by an earlier case cannot make this
        // one pass.
        Current() = {};
        Environment preset;
        c.set(preset);
        // Without this, a case whose value happened to equal the default would pass even if the
        // field were never copied.
        ASSERT_FALSE(c.same(preset, Current())) << "the case must change the field";

        preset.Apply();
        EXPECT_TRUE(c.same(preset, Current())) << "applied";

        // The way back starts from an untouched environment, so the value can come only from the
        // engine's settings, which still hold what Apply wrote.
        Environment filled;
        filled.FillFromCurrent();
        EXPECT_TRUE(c.same(filled, Current())) << "filled from the current lighting";
        // A default environment must still differ; otherwise the match above would say nothing
        // about the copy.
        EXPECT_FALSE(c.same(Environment{}, Current()));
    }
    Current() = {};
}

/// A headless run with a content folder of its own; the engine's lighting starts from its zero values.
class RenderSettingTest : public ::testing::Test {
protected:
    // The presets are written before any test body runs, so scenes can refer to them by name. They
    // differ in ambient mode, fog and light intensity (1.15 for Noon, 0.8 for Dusk), which lets a
    // test tell which one was applied last.
    RenderSettingTest() {
        Current() = {};
        content.WriteAsset("Noon", R"({"type": "TarvoTools::RenderSettings::RenderSettingData",
            "environment": {"ambientMode": "Trilight", "ambientSkyColor": "#9ED8F5", "ambientEquatorColor": "#F6E7C8",
                            "ambientGroundColor": "#7A8F5C", "ambientIntensity": 1,
                            "fog": false, "fogColor": "#BFE6F7", "fogMode": "Linear",
                            "fogStartDistance": 60, "fogEndDistance": 220, "fogDensity": 0.01},
            "light": {"orientation": [50, -120, 0], "color": "#FFF1D6", "intensity": 1.15}})");
        content.WriteAsset("Dusk", R"({"type": "TarvoTools::RenderSettings::RenderSettingData",
            "environment": {"ambientMode": "Flat", "ambientSkyColor": "#FFB38A", "fog": true, "fogColor": "#FFC9A0",
                            "fogMode": "Exponential", "fogDensity": 0.015},
            "light": {"orientation": [20, 60, 0], "color": "#FFB070", "intensity": 0.8}})");
    }
    // Resets the global settings so that the next test does not inherit this one's look.
    ~RenderSettingTest() override { Current() = {}; }

    /// Loads `text` into a new scene called `name`, failing the test on any problem.
    static void Load(const std::string& name, std::string_view text) {
        engine::Scene* scene = engine::SceneManager::CreateScene(name);
        const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, text, name + ".scene.json");
        // An assertion in a helper leaves only the helper; the calling test goes on, though it is
        // marked as failed.
        ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }

    /// The persistent objects of a main scene: the sun with its managed light.
    static void LoadMain() {
        // The intensity of 0.5 matches neither preset, so finding it later proves that the light
        // was left alone.
        Load("Main", R"([{"id": "sun", "name": "Sun", "components": [
            {"type": "engine::Light", "color": "#FFFFFF", "intensity": 0.5},
            {"type": "Levels::RenderSettings::ManagedLight", "light": {"ref": "sun"}}]}])");
    }

    /// A level scene whose root carries a render setting.
    static std::string LevelScene(const std::string& preset, bool applyAtStart = true) {
        // The preset name and the flag are spliced into the JSON unescaped, so the name has to be
        // plain text such as "Noon".
        return R"([{"id": "look", "name": "Look", "components": [{"type": "TarvoTools::RenderSettings::RenderSetting",
            "applyAtStart": )" + std::string(applyAtStart ? "true" : "false") +
               R"(, "renderSettingsData": {"asset": ")" + preset + R"("}}]}])";
    }

    // Looked up anew on each call, because a test may load its main scene more than once. It needs
    // a loaded scene with an object named "Sun" that carries a light.
    static engine::Light* Sun() { return engine::SceneObject::Find("Sun")->GetComponent<engine::Light>(); }

    // Fetches a preset directly, for tests that apply it without a render setting component. The
    // name must be one the constructor wrote.
    static const RenderSettingData& Preset(std::string_view name) {
        const RenderSettingData* preset = engine::Resources::Load<RenderSettingData>(name);
        EXPECT_NE(preset, nullptr) << name;
        return *preset;
    }

    TarvoTests::TempContent content;  // outlives the scenes of the run
    engine::Simulation sim;
};

TEST_F(RenderSettingTest, AtStartTheSceneTakesItsPresetsLookAndTheFogValuesEvenWithFogOff) {
    LoadMain();
    Load("Level_01", LevelScene("Noon"));
    // Loading alone leaves the look unchanged; the component acts in its start, which comes with
    // the first frame.
    EXPECT_EQ(Current().ambientMode, engine::AmbientMode::Skybox) << "nothing before the component starts";

    sim.RunFrames(1);
    EXPECT_EQ(Current().ambientMode, engine::AmbientMode::Trilight);
    EXPECT_EQ(Current().ambientEquatorColor, Hex("#F6E7C8"));
    EXPECT_FALSE(Current().fog);
    EXPECT_EQ(Current().fogColor, Hex("#BFE6F7")) << "stored for a later preset that turns fog on";
    EXPECT_EQ(Current().fogMode, engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(Current().fogStartDistance, 60.0f);
    EXPECT_FLOAT_EQ(Current().fogEndDistance, 220.0f);

    // Forward directions are compared instead of quaternions, since q and -q describe the same
    // rotation. A squared distance under 1e-8 means the two directions lie less than 0.0001 apart.
    const engine::Vector3 expected = engine::Quaternion::Euler(50.0f, -120.0f, 0.0f) * engine::Vector3::forward();
    EXPECT_LT((Sun()->transform().forward() - expected).sqrMagnitude(), 1e-8f);
    EXPECT_EQ(Sun()->color, Hex("#FFF1D6"));
    EXPECT_FLOAT_EQ(Sun()->intensity, 1.15f);
}

TEST_F(RenderSettingTest, TheSceneStartedLastWinsAndNothingIsRestoredWhenItGoes) {
    struct Case {
        const char* first;
        const char* last;
        engine::AmbientMode mode;
        float intensity;
    };
    // Both orders are tried, so the outcome follows from which scene started last and not from
    // something particular to one preset.
    const std::vector<Case> cases = {{"Noon", "Dusk", engine::AmbientMode::Flat, 0.8f},
                                     {"Dusk", "Noon", engine::AmbientMode::Trilight, 1.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Both cases share one test body, so the state left by the first has to be cleared before
        // the same scene names are loaded again.
        engine::Resets::RunAll();
        Current() = {};
        LoadMain();
        Load("Level_01", LevelScene(c.first));
        // The first level must have started before the second is loaded; otherwise both would
        // start together and the order would not be put to the test.
        sim.RunFrames(2);
        Load("Level_02", LevelScene(c.last));
        sim.RunFrames(2);
        EXPECT_EQ(Current().ambientMode, c.mode);
        EXPECT_FLOAT_EQ(Sun()->intensity, c.intensity);

        engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneByName("Level_02"));
        // Unloading is asynchronous, so it gets a few frames, and the assertion below makes sure
        // the scene is really gone before the look is checked.
        sim.RunFrames(3);
        ASSERT_EQ(engine::SceneManager::GetSceneByName("Level_02"), nullptr);
        EXPECT_EQ(Current().ambientMode, c.mode) << "the look lasts until another preset is applied";
        EXPECT_FLOAT_EQ(Sun()->intensity, c.intensity);
    }
}

TEST_F(RenderSettingTest, WithApplyAtStartOffNothingChangesUntilApply) {
    LoadMain();
    Load("Level_01", LevelScene("Dusk", false));
    sim.RunFrames(5);
    EXPECT_EQ(Current().ambientMode, engine::AmbientMode::Skybox);
    EXPECT_FALSE(Current().fog);
    EXPECT_FLOAT_EQ(Sun()->intensity, 0.5f);

    // Takes effect at once: the checks below follow without another frame.
    engine::SceneObject::Find("Look")->GetComponent<RenderSetting>()->Apply();
    EXPECT_EQ(Current().ambientMode, engine::AmbientMode::Flat);
    EXPECT_FLOAT_EQ(Sun()->intensity, 0.8f);
}

TEST_F(RenderSettingTest, WithoutAManagedLightOnlyTheEnvironmentIsApplied) {
    struct Case {
        const char* what;
        const char* scene;
    };
    // Two ways to have no light to manage: no manager at all, and a manager whose light reference
    // was never set.
    const std::vector<Case> cases = {
        {"no managed light", R"([{"id": "sun", "name": "Sun", "components": [{"type": "engine::Light"}]}])"},
        {"a managed light without its light", R"([{"id": "sun", "name": "Sun", "components": [
            {"type": "engine::Light"}, {"type": "Levels::RenderSettings::ManagedLight"}]}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Resets::RunAll();
        Current() = {};
        Load("Main", c.scene);
        // Noted before applying, because the two cases may differ here; what counts is that Apply
        // does not change the answer.
        const bool hadManager = Levels::RenderSettings::ManagedLight::LiveInstance() != nullptr;
        engine::LogCapture log;

        Preset("Noon").Apply();
        EXPECT_EQ(Current().ambientMode, engine::AmbientMode::Trilight);
        // The scene text gives no intensity, so 1.0 is the light's own default, while Noon would
        // have made it 1.15.
        EXPECT_FLOAT_EQ(Sun()->intensity, 1.0f) << "the light keeps its own values";
        EXPECT_EQ(Sun()->transform().rotation(), engine::Quaternion::identity());
        EXPECT_EQ(Levels::RenderSettings::ManagedLight::LiveInstance() != nullptr, hadManager)
            << "no manager is made up for the preset";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(RenderSettingTest, ARenderSettingWithoutAPresetDoesNothing) {
    LoadMain();
    Load("Level_01", R"([{"id": "look", "name": "Look", "components": [{"type": "TarvoTools::RenderSettings::RenderSetting"}]}])");
    // Capturing begins before the first frame, so an error logged while the component starts would
    // be counted.
    engine::LogCapture log;
    sim.RunFrames(2);
    EXPECT_EQ(Current().ambientMode, engine::AmbientMode::Skybox);
    EXPECT_FLOAT_EQ(Sun()->intensity, 0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace RenderSettingsTests
