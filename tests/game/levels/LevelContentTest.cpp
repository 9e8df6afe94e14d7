/*
 * Writes small JSON assets and scenes into a temporary content folder and loads them through the
 * engine's own loaders, to pin how level data, progressions and level roots are read. Each test
 * writes its files first and loads afterwards, because an asset reference such as
 * "levels/Tutorial" has to find its file. The captured log supplies the reason when a load fails.
 */
#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelProgression.h"
#include "levels/LevelSceneDefault.h"

namespace FlowTests {
namespace {

class LevelContentTest : public testing::Test {
protected:
    TempLevelContent content;
    engine::Simulation simulation;
    engine::LogCapture log;
};

TEST_F(LevelContentTest, AProgressionWithLoopsAndStepsLoadsWithItsLevels) {
    content.WriteAsset("levels/Tutorial", R"({"type": "Levels::LevelDataDefault", "sceneName": "Level_01", "analyticsId": "tuto"})");
    content.WriteAsset("levels/Desert", R"({"type": "Levels::LevelDataDefault", "sceneName": "Level_02"})");
    content.WriteAsset("levels/Progression", R"({"type": "Levels::LevelProgression", "seed": 42,
        "defaultlevel": {"asset": "levels/Tutorial"},
        "loops": [{"levelMin": 0, "steps": [{"levels": [{"asset": "levels/Tutorial"}]}]},
                  {"levelMin": 1, "steps": [{"levels": [{"asset": "levels/Desert"}, {"asset": "levels/Tutorial"}]},
                                            {"levels": [{"asset": "levels/Desert"}]}]}]})");

    auto* progression = engine::Resources::Load<Levels::LevelProgression>("levels/Progression");
    // The first log entry is printed as the reason for a failed load; the empty test keeps front()
    // from being called on an empty list.
    ASSERT_NE(progression, nullptr) << (log.entries().empty() ? "" : log.entries().front().message);
    const auto* tutorial = engine::Resources::Load<Levels::LevelDataDefault>("levels/Tutorial");
    const auto* desert = engine::Resources::Load<Levels::LevelDataDefault>("levels/Desert");
    EXPECT_EQ(progression->seed, 42);
    // Comparing addresses shows that a reference inside the progression and a load by name reach
    // the same object.
    EXPECT_EQ(progression->defaultlevel, tutorial);
    ASSERT_EQ(progression->loops.size(), 2u);
    EXPECT_EQ(progression->loops[1].LevelMin(), 1);
    ASSERT_EQ(progression->loops[1].steps.size(), 2u);
    EXPECT_EQ(progression->loops[1].steps[0].levels, (std::vector<Levels::LevelData*>{
                                                          const_cast<Levels::LevelDataDefault*>(desert),
                                                          const_cast<Levels::LevelDataDefault*>(tutorial)}));

    EXPECT_EQ(tutorial->SceneName(), "Level_01");
    EXPECT_EQ(tutorial->AnalyticsId(), "tuto");
    EXPECT_EQ(desert->AnalyticsId(), "undefined") << "the default of a new level data";
    // The second loop starts at level 1, so level 0 falls to the first loop, whose one step holds
    // just the tutorial.
    EXPECT_EQ(progression->GetLevel(0), tutorial);
    EXPECT_EQ(progression->GetLevel(1), desert) << "the first turn of the loop's first step plays its first level";
    EXPECT_EQ(progression->GetLevel(2), desert) << "level 2 is the loop's second step";
    // Level 3 is 2 past levelMin; 2 mod 2 steps gives step 0, and 2 / 2 gives its turn 1, hence
    // the second entry.
    EXPECT_EQ(progression->GetLevel(3), tutorial) << "the first step's second turn plays its second level";
}

TEST_F(LevelContentTest, ALevelRootHasTheDocumentedDefaults) {
    // The component is written without fields, so the values below come from the class itself.
    content.WriteScene("Bare", R"([{"name": "Root", "components": [{"type": "Levels::LevelSceneDefault"}]}])");
    engine::Scene* scene = engine::SceneManager::LoadScene("Bare", true);
    ASSERT_NE(scene, nullptr);
    const auto* level = scene->roots().front()->GetComponent<Levels::LevelSceneDefault>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->splineStartDistance, 100.0f);
    EXPECT_EQ(level->splineGenerateDistanceLeft, 50.0f);
    EXPECT_TRUE(level->introChunks.empty());
    EXPECT_TRUE(level->ArrivalSplines().empty());
    EXPECT_EQ(level->vehiculeArrived, 0);
    EXPECT_EQ(level->LevelEvent(), nullptr);
    EXPECT_EQ(level->States().size(), 6u);
}

// An unknown key rejects the whole asset and logs one error naming that key, rather than loading
// with a default scene name.
TEST_F(LevelContentTest, AMisspeltFieldFailsTheFile) {
    content.WriteAsset("levels/Typo", R"({"type": "Levels::LevelDataDefault", "scenName": "Level_01"})");
    EXPECT_EQ(engine::Resources::Load<Levels::LevelDataDefault>("levels/Typo"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "scenName"), 1u);
}

}  // namespace
}  // namespace FlowTests
