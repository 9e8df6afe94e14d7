/*
 * Checks that the life bar follows the convoy of the current level: number, icon pulse and bar
 * length. The tests change the convoy's fields by hand and let the menu notice on its next frame.
 * Showing the menu takes the values over at once, while a later loss makes the icon pulse and the
 * bar glide.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "convoys/Convoy.h"
#include "engine/ui/Text.h"
#include "levels/LevelSceneDefault.h"
#include "menus/LifeBar.h"

namespace MenusTests {
namespace {

using Menus::LifeBar;

/// A life bar over a level root whose convoy has 4 of its 4 vehicles; the root is switched off so
/// that only its instance and convoy are in play.
class LifeBarTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
        convoy = levelObject->AddComponent<Convoys::Convoy>();
        convoy->lifeStart = convoy->life = 4;
        convoy->lifePercent = 1.0f;
        auto* level = levelObject->AddComponent<Levels::LevelSceneDefault>();
        level->convoy = convoy;
        // The references are wired before the level is switched off; the menu still finds the
        // convoy through it.
        level->SetEnabled(false);

        lifeBar = AddMenu<LifeBar>("LifeBar");
        engine::SceneObject& menu = lifeBar->sceneObject();
        lifeBar->countText = Child("Count", &menu)->AddComponent<engine::Text>();
        lifeBar->lifeTransform = &Child("Icon", &menu)->transform();
        lifeBar->lifeBarTransform = &Child("Bar", &menu)->transform();
        CreateManager();
    }

    // Both fields must change together, because the menu shows the count from one and the bar from
    // the other. From 4 vehicles, one loss gives life 3 and 3 / 4 = 0.75. The casts keep the
    // fraction, which integer division would cut to 0.
    void LoseVehicle() {
        convoy->life -= 1;
        convoy->lifePercent = static_cast<float>(convoy->life) / static_cast<float>(convoy->lifeStart);
    }
    // The bar is read on its y axis and the icon on x.
    float BarScale() const { return lifeBar->lifeBarTransform->localScale().y; }
    float IconScale() const { return lifeBar->lifeTransform->localScale().x; }

    Convoys::Convoy* convoy = nullptr;
    LifeBar* lifeBar = nullptr;
};

TEST_F(LifeBarTest, ShowingReadsTheConvoysLifeAtOnce) {
    LoseVehicle();
    lifeBar->lifeBarRange = BriskKit::Range(0.2f, 0.6f);
    lifeBar->Show();
    EXPECT_EQ(lifeBar->bCount, 3);
    EXPECT_EQ(lifeBar->countText->text, "3");
    EXPECT_FLOAT_EQ(lifeBar->lifeBarCurrent, 0.75f);
    // The range maps life to scale: 0.2 + 0.75 × (0.6 − 0.2) = 0.5.
    EXPECT_FLOAT_EQ(BarScale(), 0.5f) << "the range at 0.75";
    simulation.RunFrames(2);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "no pulse without a change";
}

TEST_F(LifeBarTest, LosingAVehiclePulsesTheIconOnceDropsTheCounterAndGlidesTheBar) {
    lifeBar->Show();
    // These frames pass before the loss, so the pulse that follows can only come from the change.
    simulation.RunFrames(2);
    LoseVehicle();
    simulation.RunFrames(1);
    EXPECT_EQ(lifeBar->countText->text, "3");
    // After one frame the pulse is still close to its peak of 3, and the bar has left 1 without
    // reaching 0.75.
    EXPECT_GT(IconScale(), 2.0f);
    EXPECT_GT(BarScale(), 0.75f);
    EXPECT_LT(BarScale(), 1.0f);

    int pulses = 0;
    // Sampling starts after the first pulse has begun, so the loop counts only additional ones. A
    // shrinking icon never rises by 0.5 between frames, while a restart from near 1 would.
    float previous = IconScale();
    for (int i = 0; i < 60; ++i) {
        simulation.RunFrames(1);
        if (IconScale() > previous + 0.5f) ++pulses;  // a new pulse jumps back up to 3
        previous = IconScale();
    }
    EXPECT_EQ(pulses, 0) << "one pulse only";
    EXPECT_NEAR(IconScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(BarScale(), 0.75f, 0.01f) << "about a quarter second to glide, long done after one";
    EXPECT_EQ(lifeBar->countText->text, "3");
}

TEST_F(LifeBarTest, TheBarIsMostOfTheWayThereAfterItsSmoothTime) {
    lifeBar->Show();
    simulation.RunFrames(1);
    // Both losses fall before the next frame, so the bar gets a single new target of 2 / 4 = 0.5.
    LoseVehicle();
    LoseVehicle();
    simulation.RunSeconds(0.25);
    // The bound is 0.75, the midpoint between the old scale 1 and the target 0.5. The check after
    // it shows that the bar is still on its way.
    EXPECT_LT(BarScale(), 0.5f + 0.5f * 0.5f) << "more than half the way in the smooth time";
    EXPECT_GT(BarScale(), 0.5f);
}

}  // namespace
}  // namespace MenusTests
