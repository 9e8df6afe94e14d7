/*
 * Checks the chance of an object switching itself off when activated, where a draw at or below
 * `disableProbability` disables it. Fixed generator states pin the two ends of the draw, and runs
 * of many objects cover the values between. `SurvivesCreation` performs one such activation and
 * reports the outcome.
 */
#include <cstdint>

#include "SceneryFixture.h"
#include "engine/core/Random.h"
#include "gameplay-utils/DisableRandom.h"

namespace Utils::testing {
namespace {

/// Generator states whose next `Random::value()` is exactly 0 and exactly 1.
constexpr engine::Random::State kNextDrawZero{{1u, 0u, 2u, 3u}};
constexpr engine::Random::State kNextDrawOne{{1u, 0x831c71c7u, 2u, 3u}};

class DisableRandomTest : public SceneryFixture {
protected:
    static bool SurvivesCreation(float disableProbability) {
        engine::SceneObject* object = engine::SceneObject::Create("Bush");
        // The object is inactive while the probability is set, so the draw made on activation
        // already uses it.
        object->SetActive(false);
        object->AddComponent<DisableRandom>()->disableProbability = disableProbability;
        object->SetActive(true);
        return object->activeSelf();
    }
};

TEST_F(DisableRandomTest, TheDrawItselfIsWhatTheFixedStatesSay) {
    engine::Random::SetState(kNextDrawZero);
    EXPECT_EQ(engine::Random::value(), 0.0f);
    engine::Random::SetState(kNextDrawOne);
    EXPECT_EQ(engine::Random::value(), 1.0f);
}

TEST_F(DisableRandomTest, ProbabilityZeroStillDisablesOnADrawOfExactlyZero) {
    engine::Random::SetState(kNextDrawZero);
    // A draw of 0 is at or below a probability of 0, so even this setting can disable an object.
    EXPECT_FALSE(SurvivesCreation(0.0f));
    engine::Random::InitState(7);
    int survivors = 0;
    for (int i = 0; i < 50; ++i) survivors += SurvivesCreation(0.0f) ? 1 : 0;
    EXPECT_EQ(survivors, 50) << "any other draw keeps the object";
}

TEST_F(DisableRandomTest, ProbabilityOneAlwaysDisables) {
    engine::Random::SetState(kNextDrawOne);
    EXPECT_FALSE(SurvivesCreation(1.0f)) << "a draw of exactly 1 is at or below 1";
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(SurvivesCreation(1.0f));
}

TEST_F(DisableRandomTest, TheDefaultHalfThinsOutAboutHalf) {
    int survivors = 0;
    for (int i = 0; i < 400; ++i) survivors += SurvivesCreation(0.5f) ? 1 : 0;
    // With 400 objects, 200 survivors are expected with a standard deviation of 10, so these
    // bounds lie five deviations away.
    EXPECT_GT(survivors, 150);
    EXPECT_LT(survivors, 250);
}

}  // namespace
}  // namespace Utils::testing
