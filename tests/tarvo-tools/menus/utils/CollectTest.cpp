/*
 * Sprays copies of a coin template from one point to another and follows them through spawning,
 * waiting, flight and their return to the pool. Spray fixes nearly all the timings, so a test can
 * step to a known phase by running a counted number of short frames. The copies are found again by
 * searching the canvas, while the template's own pool shows which of them are free. The callback
 * is timed separately, with and without randomness, copies or a changed time scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MenuUiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "tarvo-tools/menus/utils/Collect.h"

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::Collect;
using TarvoTools::Menus::Utils::Collectable;

class CollectTest : public MenuUiFixture {
protected:
    // A hundredth of a second makes each phase a whole number of frames: 1.45 s is 145 frames.
    static constexpr double kFrame = 0.01;
    CollectTest() : MenuUiFixture(kFrame) {
        engine::RectTransform& coinRect = MakeBox(canvasRect(), "Coin", {20, 20});
        coin = coinRect.sceneObject().AddComponent<Collectable>();
        coin->rectTransform = &coinRect;
        coin->canvasGroup = coinRect.sceneObject().AddComponent<engine::CanvasGroup>();
        collect = engine::SceneObject::Create("Wallet")->AddComponent<Collect>();
        collect->collectable = coin;
        sim.RunFrames(1);  // the template hides itself
    }

    /// Copies handed out or pooled, in creation order.
    std::vector<Collectable*> Copies() const {
        // Looks through the direct children of the canvas, where copies stay even when they are
        // inactive in the pool. The template sits there too and is left out by IsOriginal.
        std::vector<Collectable*> copies;
        for (std::size_t i = 0; i < canvasRect().childCount(); ++i)
            if (auto* c = canvasRect().GetChild(i)->sceneObject().GetComponent<Collectable>(); c && !c->IsOriginal())
                copies.push_back(c);
        return copies;
    }

    /// A spray with every random range at 0 except `durationRandom`.
    void Spray(int copies, float durationRandom, std::function<void()> callback = {}, float radius = 100,
               float orientationStart = 0, float orientationEnd = 0) {
        // The phases are a delay of 0.1 s, a spawn of 0.5 s, a wait of 0.1 s and a flight of 0.75
        // s, so a copy without randomness lands after 1.45 s. Its scale goes from 1 to 0.5.
        collect->PlayAnimation(from, to, radius, orientationStart, 0, orientationEnd, 0, 1, 0, 0.5f, 0, 0.1f, 0.5f, 0.1f,
                               0.75f, durationRandom, copies, std::move(callback));
    }

    // Rounds instead of truncating, because a quotient such as 0.35 / 0.01 may come out slightly
    // under 35 and lose a frame.
    void RunFor(double seconds) { sim.RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    const engine::Vector2 from{300, 400};
    const engine::Vector2 to{800, 1500};
    Collectable* coin = nullptr;
    Collect* collect = nullptr;
};

struct CallbackCase {
    const char* name;
    float durationRandom;
    int copies;
    float timeScale;
    double expected;
};

class CollectCallbackTest : public CollectTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CollectCallbackTest, RunsOnceWhenACopyOfAverageTimingLands) {
    const CallbackCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    int calls = 0;
    Spray(c.copies, c.durationRandom, [&] { ++calls; });
    // Leaves one frame of slack on either side: for 1.45 s there is no call after 144 frames and
    // exactly one after 146. The 200 frames that follow would expose a second call.
    const int framesBefore = static_cast<int>(std::lround(c.expected / kFrame)) - 1;
    sim.RunFrames(framesBefore);
    EXPECT_EQ(calls, 0) << "still early at " << framesBefore * kFrame << " s";
    sim.RunFrames(2);
    EXPECT_EQ(calls, 1);
    sim.RunFrames(200);
    EXPECT_EQ(calls, 1);
}

// A random duration of 0.2 s delays the callback by its average, 0.1 s, giving 1.55 s. With no
// copies it still runs on time, and a time scale of 0.25 does not stretch it.
INSTANTIATE_TEST_SUITE_P(
    Timing, CollectCallbackTest,
    ::testing::Values(CallbackCase{"NoRandomness", 0.0f, 3, 1.0f, 1.45},
                      CallbackCase{"HalfTheRandomDurationLater", 0.2f, 3, 1.0f, 1.55},
                      CallbackCase{"WithoutAnyCopy", 0.0f, 0, 1.0f, 1.45},
                      CallbackCase{"OnUnscaledTime", 0.0f, 3, 0.25f, 1.45}),
    [](const ::testing::TestParamInfo<CallbackCase>& tested) { return std::string(tested.param.name); });

TEST_F(CollectTest, WithoutRandomnessCopiesShareTheirPathExceptTheLandingPoint) {
    Spray(4, 0);
    RunFor(0.1 + 0.25);  // half way through the spawn
    std::vector<Collectable*> copies = Copies();
    ASSERT_EQ(copies.size(), 4u);
    for (Collectable* c : copies) {
        EXPECT_FLOAT_EQ(c->CanvasGroup()->alpha, copies[0]->CanvasGroup()->alpha);
        EXPECT_EQ(c->transform().localScale(), copies[0]->transform().localScale());
        EXPECT_GT(c->CanvasGroup()->alpha, 0.0f);
    }

    // Now at 0.65 s, between the end of the spawn at 0.6 s and the start of the flight at 0.7 s,
    // so the copies rest at their landing points.
    RunFor(0.3);  // spawned, waiting before the flight
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const engine::Vector3 landing = copies[i]->transform().position();
        EXPECT_LE((landing - engine::Vector3(from)).magnitude(), 100.0f + 1e-3f);
        EXPECT_FLOAT_EQ(copies[i]->CanvasGroup()->alpha, 1.0f);
        EXPECT_NEAR(copies[i]->transform().localScale().x, 1.0f, 1e-5f);
        // Compares each pair once. The landing point stays random within the radius even when the
        // other ranges are 0.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(landing, copies[j]->transform().position());
    }

    // The total is 1.55 s, past the landing at 1.45 s.
    RunFor(0.9);  // every flight is over
    for (Collectable* c : copies) {
        EXPECT_FALSE(c->sceneObject().activeSelf()) << "back in the pool";
        EXPECT_LT((c->transform().position() - engine::Vector3(to)).magnitude(), 1e-2f);
        EXPECT_NEAR(c->transform().localScale().x, 0.5f, 1e-5f);
    }
    EXPECT_EQ(coin->PoolClones().size(), 4u);
}

TEST_F(CollectTest, ASecondSprayReusesThePooledCopies) {
    Spray(3, 0.1f);
    // 2 s covers the base 1.45 s plus the random 0.1 s, so all copies are back before the second
    // spray.
    RunFor(2.0);
    ASSERT_EQ(coin->PoolClones().size(), 3u);
    Spray(3, 0.1f);
    EXPECT_EQ(Copies().size(), 3u) << "no new copy was made";
    EXPECT_TRUE(coin->PoolClones().empty());
    RunFor(2.0);
    EXPECT_EQ(coin->PoolClones().size(), 3u);
}

TEST_F(CollectTest, CopiesTurnTheShortWayToTheirEndOrientation) {
    // Radius 0 and a turn from -10 to 10 degrees. The short way is 20 degrees through 0; the long
    // way would be 340 degrees through 180.
    Spray(1, 0, {}, 0, -10, 10);
    Collectable* copy = Copies().at(0);
    // Stops at 0.7 s, where the flight begins; the 75 frames of the loop then span its 0.75 s.
    RunFor(0.7);
    for (int frame = 0; frame < 75; ++frame) {
        sim.RunFrames(1);
        // Makes the angle signed, so that 350 degrees counts as -10 and the limit works on both
        // sides of 0.
        const float signedAngle = engine::Mathf::DeltaAngle(0.0f, copy->transform().eulerAngles().z);
        ASSERT_LE(std::abs(signedAngle), 10.01f) << "frame " << frame << " of the flight";
    }
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, copy->transform().eulerAngles().z), 10.0f, 1e-2f);
}

TEST_F(CollectTest, WithoutATemplateItSaysSoAndSpraysNothing) {
    collect->collectable = nullptr;
    engine::LogCapture log;
    bool called = false;
    Spray(3, 0, [&] { called = true; });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Collect on \"Wallet\": no collectable template"), 1u);
    RunFor(2.0);
    // Unlike a spray of zero copies, which still runs its callback, a missing template cancels the
    // callback as well.
    EXPECT_FALSE(called);
    EXPECT_TRUE(Copies().empty());
}

}  // namespace
}  // namespace MenuUtilsTesting
