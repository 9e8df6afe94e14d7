/*
 * Shows and hides menus with and without transitions, and checks the order of hooks, events and
 * callback, the menu's state and the count of blocks the manager holds. A test adds its menus and
 * then makes the manager, which registers those built so far; where the journal matters, it is
 * cleared next so that it holds the notes of the call under test alone. Time moves when the
 * simulation is run, so a state read right after a call is the one the call itself left.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace MenuTests {
namespace {

class MenuShowHideTest : public MenuTest {
protected:
    /// A shown menu whose hide fades its body from opaque to clear, with the manager made.
    JournalMenu* ShownPanelFadingOut() {
        // The manager comes last because it registers the menus that exist at that point. The fade
        // values are set on the fixture's one fade object, so another menu using it would fade the
        // same way.
        JournalMenu* menu = AddMenu("Panel", true);
        menu->transitionOut = &fade;
        fade.fadeFrom = 1.0f;
        fade.fadeTo = 0.0f;
        CreateManager();
        return menu;
    }
};

struct AlreadyCase {
    const char* name;
    bool showAtInit;
    bool callShow;
    const char* logText;
    States expectedState;
    Journal expected;
    friend void PrintTo(const AlreadyCase& c, std::ostream* out) { *out << c.name; }
};

class AlreadyInStateTest : public MenuShowHideTest, public ::testing::WithParamInterface<AlreadyCase> {};

TEST_P(AlreadyInStateTest, ReportsAtOnceInOrderAndChangesNothing) {
    const AlreadyCase& c = GetParam();
    JournalMenu* menu = AddMenu("Panel", c.showAtInit);
    // Both transitions are set, so the count of zero sequences below shows that the call skipped
    // them, not that there was nothing to play.
    menu->transitionIn = &fade;
    menu->transitionOut = &fade;
    CreateManager();
    journal.clear();
    engine::LogCapture log;

    if (c.callShow) menu->Show(NoteCallback(menu));
    else menu->Hide(NoteCallback(menu));

    // The warning does not stop the rest: the start notes, the callback and the end notes still
    // come, all before the call returns.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.logText), 1u);
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(menu->State(), c.expectedState);
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_EQ(engine::Tweens::ActiveSequenceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, AlreadyInStateTest,
    ::testing::Values(
        AlreadyCase{"ShowOnShown", true, true, "The menu is already shown", States::Shown,
                    {"OnShowStart+", "OnShowStartEvent+", "callback+", "OnShowEnd+", "OnShowEndEvent+"}},
        AlreadyCase{"HideOnHidden", false, false, "The menu is already hidden", States::Hidden,
                    {"OnHideStart-", "OnHideStartEvent-", "callback-", "OnHideEnd-", "OnHideEndEvent-"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MenuShowHideTest, ShowWithoutAnyTransitionIsImmediateAndLeavesNoBlock) {
    JournalMenu* menu = AddMenu("Panel");
    CreateManager();
    journal.clear();

    // Neither the menu nor the manager has a transition, so the show is over when the call returns
    // and the blocker is already down.
    menu->Show(NoteCallback(menu));

    // Activated before the start hook, like ShowImmediately.
    EXPECT_EQ(journal, (Journal{"OnShowStart+", "OnShowStartEvent+", "callback+", "OnShowEnd+", "OnShowEndEvent+"}));
    EXPECT_EQ(menu->State(), States::Shown);
    EXPECT_EQ(manager->BlockCount(), 0);
    EXPECT_FALSE(manager->Blocker()->activeSelf());
}

TEST_F(MenuShowHideTest, AnimatedShowActivatesAfterStartAndCompletesBeforeEndHook) {
    JournalMenu* menu = AddMenu("Panel");
    menu->transitionIn = &fade;
    CreateManager();
    journal.clear();

    menu->Show(NoteCallback(menu));
    // The start notes have a minus because the object is switched on after them, yet it is active
    // by the time Show returns. States::Show is the running animation, States::Shown its end.
    EXPECT_EQ(journal, (Journal{"OnShowStart-", "OnShowStartEvent-"}));
    EXPECT_EQ(menu->State(), States::Show);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    EXPECT_TRUE(manager->Blocker()->activeSelf());

    simulation.RunSeconds(0.3);
    EXPECT_EQ(journal, (Journal{"OnShowStart-", "OnShowStartEvent-", "callback+", "OnShowEnd+", "OnShowEndEvent+"}));
    EXPECT_EQ(menu->State(), States::Shown);
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_FALSE(manager->Blocker()->activeSelf());
}

TEST_F(MenuShowHideTest, AnimatedHideKeepsTheObjectActiveUntilItEnds) {
    JournalMenu* menu = ShownPanelFadingOut();
    journal.clear();

    menu->Hide(NoteCallback(menu));
    simulation.RunSeconds(0.1);
    EXPECT_EQ(menu->State(), States::Hide);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    EXPECT_TRUE(manager->IsBlocked());

    simulation.RunSeconds(0.2);
    // The object goes inactive after the fade but before the callback, hence the minus from there
    // on.
    EXPECT_EQ(journal, (Journal{"OnHideStart+", "OnHideStartEvent+", "callback-", "OnHideEnd-", "OnHideEndEvent-"}));
    EXPECT_EQ(menu->State(), States::Hidden);
    EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(MenuShowHideTest, ImmediateHideDeactivatesBeforeItsHooks) {
    JournalMenu* menu = AddMenu("Panel", true);
    CreateManager();
    journal.clear();

    menu->HideImmediately(NoteCallback(menu));

    // Here the start notes have a minus too, where the animated hide above has a plus: the object
    // is switched off first.
    EXPECT_EQ(journal, (Journal{"OnHideStart-", "OnHideStartEvent-", "callback-", "OnHideEnd-", "OnHideEndEvent-"}));
    EXPECT_EQ(menu->State(), States::Hidden);
}

TEST_F(MenuShowHideTest, OverlappingShowsKeepTheBlockerUntilBothEnd) {
    JournalMenu* quick = AddMenu("Quick");
    JournalMenu* slow = AddMenu("Slow");
    quick->transitionIn = &fade;
    slow->transitionIn = &halfSecond;
    CreateManager();

    // quick runs 0.25 s and slow 0.5 s, and each holds one block. At 0.3 s one block is left, at
    // 0.55 s none.
    quick->Show();
    slow->Show();
    EXPECT_EQ(manager->BlockCount(), 2);
    simulation.RunSeconds(0.3);
    EXPECT_EQ(quick->State(), States::Shown);
    EXPECT_EQ(manager->BlockCount(), 1);
    EXPECT_TRUE(manager->Blocker()->activeSelf());

    simulation.RunSeconds(0.25);
    EXPECT_EQ(slow->State(), States::Shown);
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_FALSE(manager->Blocker()->activeSelf());
}

TEST_F(MenuShowHideTest, ForcedUnblockClearsEveryBlockAndNeverGoesNegative) {
    CreateManager();
    manager->Block();
    manager->Block();
    manager->Block();
    manager->Unblock(true);
    EXPECT_EQ(manager->BlockCount(), 0);
    EXPECT_FALSE(manager->Blocker()->activeSelf());

    // Were the count to drop to -1 here, the Block after it would bring it back to 0 and the
    // blocker would stay down.
    manager->Unblock();
    EXPECT_EQ(manager->BlockCount(), 0);
    manager->Block();
    EXPECT_TRUE(manager->IsBlocked());
    EXPECT_TRUE(manager->Blocker()->activeSelf());
}

TEST_F(MenuShowHideTest, ShowWithoutAutoBlockLeavesTheBlockerDown) {
    JournalMenu* menu = AddMenu("Panel");
    menu->transitionIn = &fade;
    CreateManager();

    menu->Show({}, false, nullptr, false);
    EXPECT_FALSE(manager->IsBlocked());
    simulation.RunSeconds(0.3);
    EXPECT_EQ(menu->State(), States::Shown);
    EXPECT_EQ(manager->BlockCount(), 0);
}

TEST_F(MenuShowHideTest, TransitionChoiceFallsBackFromCallerToMenuToManager) {
    JournalMenu* own = AddMenu("Own");
    JournalMenu* fallback = AddMenu("Fallback");
    own->transitionIn = &fade;
    CreateManager();
    manager->transitionIn = &halfSecond;  // the manager's, used by the menu without one

    own->Show();
    fallback->Show();
    simulation.RunSeconds(0.3);
    EXPECT_EQ(own->State(), States::Shown);
    EXPECT_EQ(fallback->State(), States::Show);
    simulation.RunSeconds(0.25);
    EXPECT_EQ(fallback->State(), States::Shown);

    own->HideImmediately();
    // The half second handed in by the caller wins over the menu's own fade. After 0.3 s the show
    // is still running; the fade would have ended at 0.25 s.
    own->Show({}, false, &halfSecond);
    simulation.RunSeconds(0.3);
    EXPECT_EQ(own->State(), States::Show);
}

TEST_F(MenuShowHideTest, ShowDuringHideOnlyReportsAndTheHideRunsOn) {
    JournalMenu* menu = AddMenu("Panel", true);
    menu->transitionIn = &fade;
    menu->transitionOut = &fade;
    CreateManager();

    menu->Hide();
    int shown = 0;
    // The callback runs at once although the menu is on its way out, and the show leaves no block
    // that would outlast the hide.
    menu->Show([&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu->State(), States::Hide);
    simulation.RunSeconds(0.3);
    EXPECT_EQ(menu->State(), States::Hidden);
    EXPECT_FALSE(menu->sceneObject().activeSelf());
    EXPECT_FALSE(manager->IsBlocked());
}

TEST_F(MenuShowHideTest, ClosingShownMenusStartsHidingThemFirst) {
    JournalMenu* open = AddMenu("Open", true);
    JournalMenu* next = AddMenu("Next");
    open->transitionOut = &fade;
    next->transitionIn = &fade;
    CreateManager();

    // The second argument hides the menus that are shown. Both menus play the same fade object at
    // the same time, one out and one in.
    next->Show({}, true);
    EXPECT_EQ(open->State(), States::Hide);
    EXPECT_EQ(next->State(), States::Show);
    simulation.RunSeconds(0.3);
    EXPECT_EQ(open->State(), States::Hidden);
    EXPECT_EQ(next->State(), States::Shown);

    // next is itself a shown menu by now, so closing the shown ones must leave it out.
    next->ShowImmediately({}, true);
    EXPECT_EQ(next->State(), States::Shown);
    EXPECT_EQ(open->State(), States::Hidden);
}

TEST_F(MenuShowHideTest, TransitionsPlayWhileTheGameIsPaused) {
    JournalMenu* menu = AddMenu("Panel");
    menu->transitionIn = &fade;
    CreateManager();
    // Scaled time stands still from here, so the fade has to run on unscaled time, and the 20
    // frames have to cover its 0.25 s.
    engine::Time::SetTimeScale(0.0f);

    menu->Show();
    simulation.RunFrames(20);
    EXPECT_EQ(menu->State(), States::Shown);
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 1.0f);
}

TEST_F(MenuShowHideTest, AMenuDestroyedWhileShowingGivesItsBlockBack) {
    JournalMenu* menu = AddMenu("Panel");
    menu->transitionIn = &fade;
    CreateManager();

    menu->Show();
    ASSERT_TRUE(manager->IsBlocked());
    // The show cannot reach its normal end any more, so the block must come back another way, or
    // the screen would stay blocked. From here the test uses the manager and no longer the menu.
    engine::Object::Destroy(&menu->sceneObject());
    simulation.RunSeconds(0.3);
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_FALSE(manager->Blocker()->activeSelf());
}

// A hide without a callback keeps its transition in the menu; one started while it is still in
// flight (the menu shown again at once in between) carries its own. Each still ends the menu hidden,
// posed back to its transition's start, and gives its block back.
TEST_F(MenuShowHideTest, OverlappingHidesWithoutCallbacksEachEndAndPoseTheMenuBack) {
    JournalMenu* menu = ShownPanelFadingOut();

    menu->Hide();
    simulation.RunSeconds(0.1);
    menu->ShowImmediately();
    menu->Hide();
    EXPECT_EQ(manager->BlockCount(), 2);
    // The first hide started at 0 s and ends at 0.25 s, the second started at 0.1 s and ends at
    // 0.35 s. At 0.3 s one block is left, and at 0.5 s none.
    simulation.RunSeconds(0.2);
    EXPECT_EQ(menu->State(), States::Hidden) << "the first hide's end";
    EXPECT_EQ(manager->BlockCount(), 1);
    simulation.RunSeconds(0.2);
    EXPECT_EQ(menu->State(), States::Hidden);
    // 1 is the fadeFrom of the fade, though the hide itself ran down to 0.
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 1.0f) << "posed back by the second hide's end";
    EXPECT_FALSE(manager->IsBlocked());

    // The kept one is free again.
    menu->ShowImmediately();
    journal.clear();
    menu->Hide();
    simulation.RunSeconds(0.3);
    EXPECT_EQ(journal, (Journal{"OnHideStart+", "OnHideStartEvent+", "OnHideEnd-", "OnHideEndEvent-"}));
    EXPECT_FLOAT_EQ(BodyAlpha(*menu), 1.0f);

    menu->ShowImmediately();
    menu->Hide();
    engine::Object::Destroy(&menu->sceneObject());
    simulation.RunSeconds(0.3);
    EXPECT_FALSE(manager->IsBlocked()) << "a menu destroyed while hiding gives its block back";
}

}  // namespace
}  // namespace MenuTests
