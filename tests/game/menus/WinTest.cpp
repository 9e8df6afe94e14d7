/*
 * Feeds progression and score into the win menu and checks its texts, bar and stars. Show resets
 * the menu and writes the level; each UpdateProgression then adds to the score, sets a clamped bar
 * target and unlocks the stars whose threshold is reached. Bar, score punch and stars animate over
 * simulated time, so targets are read at once and settled values after some frames.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "menus/Star.h"
#include "menus/Win.h"

namespace MenusTests {
namespace {

using Menus::Star;
using Menus::Win;

/// A win menu with texts, a bar and three stars lighting at 0.3, 0.6 and 1.
class WinTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        win = AddMenu<Win>("Win");
        engine::SceneObject& menu = win->sceneObject();
        win->level = Child("Level", &menu)->AddComponent<engine::Text>();
        win->score = Child("Score", &menu)->AddComponent<engine::Text>();
        win->progressionBar = &Child("Bar", &menu)->transform();
        // MakeStar parents each star to the menu, so win must be assigned before these calls.
        win->starA = MakeStar("StarA");
        win->starB = MakeStar("StarB");
        win->starC = MakeStar("StarC");
        win->unlockAtA = 0.3f;
        win->unlockAtB = 0.6f;
        win->unlockAtC = 1.0f;
        CreateManager();
    }

    Star* MakeStar(const std::string& name) {
        engine::SceneObject* object = Child(name, &win->sceneObject());
        Star* star = object->AddComponent<Star>();
        star->completeCanvasGroup = Child(name + "Lit", object)->AddComponent<engine::CanvasGroup>();
        return star;
    }
    static float LitAlpha(const Star& star) { return star.completeCanvasGroup->alpha; }
    float BarScale() const { return win->progressionBar->localScale().x; }

    Win* win = nullptr;
};

TEST_F(WinTest, ShowingStartsFromAnEmptyScoreBarAndStars) {
    // Score, bar and star are dirtied first, so the empty values below can only come from Show.
    win->scoreInt = 700;
    win->progressionBar->SetLocalScale(engine::Vector3(0.8f, 1.0f, 1.0f));
    win->starA->Unlock();
    win->Show();
    EXPECT_EQ(win->level->text, "LEVEL 0") << "no game: the level just won is read as 0";
    // The score is padded to at least three digits: 0 gives 000, 5 gives 005, and 1200 is written
    // in full.
    EXPECT_EQ(win->score->text, "000");
    EXPECT_EQ(win->scoreInt, 0);
    EXPECT_FALSE(win->starA->IsUnlocked());
    EXPECT_FLOAT_EQ(BarScale(), 0.0f);
    simulation.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(LitAlpha(*win->starA), 0.0f) << "a reset star stays dark even mid-unlock";
}

TEST_F(WinTest, TheLevelShownIsTheOneJustWon) {
    // The stored level is displayed unchanged here, while the start menu adds one.
    CreateGame(7);  // already raised by the outro
    win->Show();
    EXPECT_EQ(win->level->text, "LEVEL 7");
}

TEST_F(WinTest, TwoHalfwayArrivalsLightOnlyTheFirstStarOnceAndAddTheScores) {
    win->Show();
    win->UpdateProgression(0.5f, 100);
    EXPECT_TRUE(win->starA->IsUnlocked());
    EXPECT_EQ(win->score->text, "100");
    // Long enough for the star to settle at full alpha and size, so a restarted animation would
    // show in the checks after the second call.
    simulation.RunSeconds(0.6);
    ASSERT_FLOAT_EQ(LitAlpha(*win->starA), 1.0f);
    ASSERT_NEAR(win->starA->completeCanvasGroup->transform().localScale().x, 1.0f, 1e-4f);

    // Progression is absolute but score accumulates: the second 0.5 stays below star B's 0.6,
    // while the score becomes 100 + 100 = 200. Summed progression would reach 1.0 and light all
    // three stars.
    win->UpdateProgression(0.5f, 100);
    EXPECT_FLOAT_EQ(LitAlpha(*win->starA), 1.0f) << "star A is not lit a second time";
    EXPECT_NEAR(win->starA->completeCanvasGroup->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(win->starB->IsUnlocked());
    EXPECT_FALSE(win->starC->IsUnlocked());
    EXPECT_FLOAT_EQ(LitAlpha(*win->starB), 0.0f);
    EXPECT_EQ(win->scoreInt, 200);
    EXPECT_EQ(win->score->text, "200");
}

TEST_F(WinTest, ProgressionIsClampedToTheUnitRange) {
    struct Case {
        float progression;
        float target;
    };
    win->Show();
    for (const Case c : {Case{1.7f, 1.0f}, Case{-0.4f, 0.0f}, Case{0.25f, 0.25f}}) {
        win->UpdateProgression(c.progression, 0);
        // The target is read instead of the bar, which needs time to glide there.
        EXPECT_FLOAT_EQ(win->progressionBarValueTarget, c.target) << c.progression;
    }
}

TEST_F(WinTest, AFullProgressionLightsEveryStarAndTheBarGlidesThere) {
    win->Show();
    win->UpdateProgression(1.0f, 1200);
    EXPECT_TRUE(win->starA->IsUnlocked());
    EXPECT_TRUE(win->starB->IsUnlocked());
    // Star C unlocks at exactly 1.0, so reaching a threshold must count, not just passing it.
    EXPECT_TRUE(win->starC->IsUnlocked());
    EXPECT_EQ(win->score->text, "1200");
    simulation.RunSeconds(0.1);
    EXPECT_GT(BarScale(), 0.0f);
    EXPECT_LT(BarScale(), 0.9f);
    simulation.RunSeconds(1.5);
    EXPECT_NEAR(BarScale(), 1.0f, 1e-3f);
}

TEST_F(WinTest, TheScorePunchesFromAboveItsSize) {
    win->Show();
    win->UpdateProgression(0.2f, 5);
    EXPECT_FLOAT_EQ(win->score->transform().localScale().x, 1.1f);
    EXPECT_EQ(win->score->text, "005");
    simulation.RunSeconds(0.2);
    EXPECT_NEAR(win->score->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(WinTest, StarsAnimateInOnUnscaledTime) {
    engine::Time::SetTimeScale(0.0f);
    win->starB->Unlock();
    // The lit image starts at three times its size and shrinks to 1. The 40 frames below give it
    // about 0.67 s of unscaled time.
    EXPECT_FLOAT_EQ(win->starB->completeCanvasGroup->transform().localScale().x, 3.0f);
    simulation.RunFrames(40);
    EXPECT_FLOAT_EQ(LitAlpha(*win->starB), 1.0f);
    EXPECT_NEAR(win->starB->completeCanvasGroup->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace MenusTests
