/*
 * Drives two menus, the start prompt and the tutorial, through simulated touches and checks when
 * they react and when they let go of the touch manager. Each fixture builds its menu first and
 * then the manager, after which a test shows the menu, sends touches and advances frames. The
 * listener counts are read from the one shared touch manager, so a menu that stayed subscribed
 * after hiding would show up there. Timing comes from the simulation's fixed frames, which makes
 * the held tap and the drag distances repeatable.
 */
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/ui/Text.h"
#include "menus/TapToStart.h"
#include "menus/Tuto.h"
#include "tarvo-tools/menus/transitions/Wait.h"

namespace MenusTests {
namespace {

using Menus::TapToStart;
using Menus::Tuto;

class TapToStartTest : public MenusTest {
protected:
    // The level text is assigned before any test shows the menu, because showing writes the level
    // into it.
    void SetUp() override {
        MenusTest::SetUp();
        tapToStart = AddMenu<TapToStart>("TapToStart");
        tapToStart->levelText = Child("Level", &tapToStart->sceneObject())->AddComponent<engine::Text>();
        CreateManager();
    }
    TapToStart* tapToStart = nullptr;
};

TEST_F(TapToStartTest, TheFirstTapRunsTheCallbackExactlyOnce) {
    int runs = 0;
    tapToStart->Show();
    tapToStart->SetCallback([&runs] { ++runs; });
    simulation.RunFrames(3);
    EXPECT_EQ(runs, 0);
    Tap();
    EXPECT_EQ(runs, 1);
    // The callback is emptied by the tap that runs it, which is why the two taps below change
    // nothing.
    EXPECT_FALSE(tapToStart->callback);
    Tap();
    Tap();
    EXPECT_EQ(runs, 1);
}

TEST_F(TapToStartTest, ACallbackMaySetTheNextOne) {
    int second = 0;
    tapToStart->Show();
    // The callback replaces itself while it is running. The menu therefore has to clear its stored
    // callback before the call; clearing it afterwards would drop the new one. The new one also
    // waits for the next tap, so `second` is still 0 after the first.
    tapToStart->SetCallback([this, &second] { tapToStart->SetCallback([&second] { ++second; }); });
    Tap();
    EXPECT_EQ(second, 0);
    Tap();
    EXPECT_EQ(second, 1);
}

TEST_F(TapToStartTest, ACallbackMayHideTheMenu) {
    int runs = 0;
    tapToStart->Show();
    // The menu is hidden from inside its own tap handling. With no transition the hide completes
    // within that tap, so the state and the listener count can be checked straight after it.
    tapToStart->SetCallback([this, &runs] {
        ++runs;
        tapToStart->Hide();
    });
    Tap();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tapToStart->State(), States::Hidden);
    EXPECT_EQ(TouchDownListeners(), 0u);
}

TEST_F(TapToStartTest, ATapDuringTheFadeInStartsOnceItEndsAndTheMenuThenHides) {
    TarvoTools::Menus::Transitions::Wait fadeIn;
    fadeIn.duration = 0.5f;
    int runs = 0;
    tapToStart->Show({}, false, &fadeIn);
    tapToStart->SetCallback([this, &runs] {
        ++runs;
        tapToStart->Hide();
    });
    // Three frames of 1/60 s are 0.05 s, well inside the 0.5 s fade, so the tap arrives while the
    // menu is still showing.
    simulation.RunFrames(3);
    Tap();
    EXPECT_EQ(runs, 0) << "held while the menu shows";
    simulation.RunSeconds(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tapToStart->State(), States::Hidden) << "the prompt does not stay over the level";
    Tap();
    EXPECT_EQ(runs, 1);
}

TEST_F(TapToStartTest, WithoutAGameTheFirstLevelIsShown) {
    tapToStart->Show();
    EXPECT_EQ(tapToStart->levelText->text, "LEVEL 1");
}

TEST_F(TapToStartTest, ThePlayersLevelIsShownCountedFromOne) {
    // Levels are stored from zero, so stored level 2 reads as "LEVEL 3".
    CreateGame(2);
    tapToStart->Show();
    EXPECT_EQ(tapToStart->levelText->text, "LEVEL 3");
}

TEST_F(TapToStartTest, TapsAfterTheHideEndDoNothing) {
    int runs = 0;
    tapToStart->Show();
    tapToStart->Hide();
    // Set after the hide, so only a leftover touch listener could run it.
    tapToStart->SetCallback([&runs] { ++runs; });
    Tap();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(TouchDownListeners(), 0u);
}

TEST_F(TapToStartTest, ShowingTwiceStillLeavesNoListenerAfterTheHide) {
    tapToStart->Show();
    tapToStart->Show();  // "already shown": the base raises the show hooks again
    // The second show must not add a second listener, since the single hide below has to leave
    // none.
    EXPECT_EQ(TouchDownListeners(), 1u);
    tapToStart->Hide();
    EXPECT_EQ(TouchDownListeners(), 0u);
}

TEST_F(TapToStartTest, ADestroyedMenuLeavesNoListenerBehind) {
    tapToStart->Show();
    // Destroyed while shown, without a hide first, so the unsubscribing has to happen on
    // destruction as well.
    engine::Object::DestroyImmediate(&tapToStart->sceneObject());
    EXPECT_EQ(TouchDownListeners(), 0u);
    Tap();  // would call into the destroyed menu
}

class TutoTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        tuto = AddMenu<Tuto>("Tuto");
        CreateManager()->menuList.tuto = tuto;
    }
    Tuto* tuto = nullptr;
};

TEST_F(TutoTest, TheFirstTouchAnywhereHidesTheTutorial) {
    int hides = 0;
    tuto->OnHideEndEvent.AddListener([&hides] { ++hides; });
    tuto->Show();
    simulation.RunFrames(2);
    EXPECT_EQ(tuto->State(), States::Shown);
    Tap();
    EXPECT_EQ(tuto->State(), States::Hidden);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(TouchDownListeners(), 0u) << "unsubscribed when the hide starts";
    Tap();
    EXPECT_EQ(hides, 1);
}

TEST_F(TutoTest, AFingerAlreadyDownHidesItOnItsFirstRealDrag) {
    // The touch manager's drag test: more than a tenth of the screen on either axis (108 px here).
    int hides = 0;
    tuto->OnHideEndEvent.AddListener([&hides] { ++hides; });
    simulation.TouchDown({540.0f, 960.0f});
    simulation.RunFrames(1);
    // This move is 360 px from where the finger went down, far over the 108 px limit. Measured
    // from the touch down, the tutorial would vanish at once; it must measure from where the
    // finger is when it is shown.
    simulation.TouchMove({900.0f, 960.0f});  // the player steers before the tutorial appears
    simulation.RunFrames(2);
    tuto->Show();
    simulation.RunFrames(10);
    EXPECT_EQ(tuto->State(), States::Shown) << "a finger held still";
    simulation.TouchMove({950.0f, 1000.0f});
    simulation.RunFrames(2);
    EXPECT_EQ(tuto->State(), States::Shown) << "50 px from where the finger was when the tutorial appeared";

    // From x 900 at the show to 780 is 120 px, past 108. The vertical 40 px stays under its own
    // limit of 192.
    simulation.TouchMove({780.0f, 1000.0f});
    simulation.RunFrames(1);
    EXPECT_EQ(tuto->State(), States::Hidden) << "120 px: a drag";
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER().OnTouchHeld.Count(), 0u) << "unsubscribed when the hide starts";
    simulation.TouchMove({300.0f, 400.0f});
    simulation.RunFrames(2);
    simulation.TouchUp({300.0f, 400.0f});
    simulation.RunFrames(1);
    EXPECT_EQ(hides, 1);
}

TEST_F(TutoTest, ShownAgainItMeasuresTheDragFromTheNewShow) {
    simulation.TouchDown({540.0f, 960.0f});
    simulation.RunFrames(1);
    tuto->Show();
    simulation.TouchMove({540.0f, 1100.0f});  // 140 px up: under the vertical tenth (192 px)
    simulation.RunFrames(2);
    EXPECT_EQ(tuto->State(), States::Shown);
    tuto->Hide();
    tuto->Show();
    simulation.TouchMove({540.0f, 1250.0f});
    simulation.RunFrames(2);
    EXPECT_EQ(tuto->State(), States::Shown) << "150 px since this show, 290 px since the first";
    // 1300 is 200 px above the 1100 of the second show, just past 192.
    simulation.TouchMove({540.0f, 1300.0f});
    simulation.RunFrames(1);
    EXPECT_EQ(tuto->State(), States::Hidden);
}

}  // namespace
}  // namespace MenusTests
