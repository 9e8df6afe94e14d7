/*
 * Steps the lose menu through its entrance on a simulated clock: the explosion starts with Show,
 * and the title fades and swells in after a delay. The fixture wires up the particle system and
 * title group before CreateManager registers the menu; each test then calls Show and advances
 * time.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "menus/Lose.h"

namespace MenusTests {
namespace {

using Menus::Lose;

class LoseTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        lose = AddMenu<Lose>("Lose");
        engine::ParticleSystem* explosion = Child("Explosion", &lose->sceneObject())->AddComponent<engine::ParticleSystem>();
        // With this off, isPlaying after Show proves that Show started the explosion.
        explosion->playOnAwake = false;
        explosion->looping = false;
        lose->explosionParticleSystem = explosion;
        lose->titleCanvasGroup = Child("Title", &lose->sceneObject())->AddComponent<engine::CanvasGroup>();
        CreateManager();
    }
    float TitleAlpha() const { return lose->titleCanvasGroup->alpha; }
    float TitleScale() const { return lose->titleCanvasGroup->transform().localScale().x; }

    Lose* lose = nullptr;
};

TEST_F(LoseTest, TheExplosionPlaysThenTheTitleSwellsInAQuarterSecondLater) {
    lose->Show();
    EXPECT_TRUE(lose->explosionParticleSystem->isPlaying());
    EXPECT_FLOAT_EQ(TitleAlpha(), 0.0f);
    simulation.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(TitleAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(TitleScale(), 1.0f) << "untouched before the delay";
    // Now 0.3 s in, just 0.05 s past the delay, so the title is caught midway.
    simulation.RunSeconds(0.1);
    EXPECT_GT(TitleScale(), 0.25f);
    EXPECT_LT(TitleScale(), 1.0f);
    EXPECT_GT(TitleAlpha(), 0.0f);
    EXPECT_LT(TitleAlpha(), 1.0f);
    simulation.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(TitleAlpha(), 1.0f);
    EXPECT_NEAR(TitleScale(), 1.0f, 1e-4f);
}

TEST_F(LoseTest, TheTitleComesWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    lose->Show();
    // 60 frames of 1/60 s make one second of unscaled time while scaled time stands still, so the
    // delay and fade must both ignore the time scale.
    simulation.RunFrames(60);
    EXPECT_FLOAT_EQ(TitleAlpha(), 1.0f);
}

TEST_F(LoseTest, ATitleDestroyedBeforeTheDelayIsLeftAlone) {
    lose->Show();
    engine::Object::Destroy(&lose->titleCanvasGroup->sceneObject());
    simulation.RunSeconds(1.0);
    EXPECT_EQ(lose->titleCanvasGroup.Get(), nullptr);
}

}  // namespace
}  // namespace MenusTests
