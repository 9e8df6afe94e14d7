/*
 * Runs a reel of menu items in a simulated UI and checks where it rests, what it reports and which
 * item is in view. The fixture wires a window, a moving strip and an item template to a
 * SlotMachine; tests add copies of the template, start the reel, run frames and stop it.
 * Movement() is a fractional count of items passed and ItemIndex() the whole item in view; both
 * keep growing past the item count, so the item itself is found modulo that count. Items must be
 * added before a start, and a stop is accepted only while the reel turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuUiFixture.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tarvo-tools/menus/utils/SlotMachine.h"

namespace MenuUtilsTesting {

/// An item that writes its hooks into a journal shared by every copy.
class JournalItem : public TarvoTools::Menus::Utils::SlotMachineItem {
public:
    // Static, so it outlives a test; the fixture's constructor clears it before building anything.
    static inline std::vector<std::string> journal;
    // Stays -1 until AddedAtIndex() runs, so an entry such as "start -1" would come from an item
    // that was never added.
    int index = -1;
    void AddedAtIndex(int i) override { index = i; }
    void VisibilityStart() override { journal.push_back("start " + std::to_string(index)); }
    void VisibilityEnd() override { journal.push_back("end " + std::to_string(index)); }
};

}  // namespace MenuUtilsTesting

ENGINE_REGISTER_TYPE(MenuUtilsTesting::JournalItem) { type.Base<TarvoTools::Menus::Utils::SlotMachineItem>(); }

namespace MenuUtilsTesting {
namespace {

using TarvoTools::Menus::Utils::SlotMachine;
using TarvoTools::Menus::Utils::SlotMachineItem;
using States = SlotMachine::States;

// The component fields are set by hand in the constructor, in place of a loaded scene. A derived
// fixture can pass a longer frame to make the reel jump.
class SlotMachineTest : public MenuUiFixture {
protected:
    explicit SlotMachineTest(double frameDelta = 1.0 / 60.0) : MenuUiFixture(frameDelta) {
        JournalItem::journal.clear();
        engine::RectTransform& window = MakeBox(canvasRect(), "Window", {200, 100});
        engine::RectTransform& strip = MakeBox(window, "Strip", {200, 100});
        // The template is 10 by 10 and the window 200 by 100, so a copy measuring 200 by 100 must
        // have been resized when it was added.
        engine::RectTransform& itemRect = MakeBox(strip, "Item", {10, 10});
        auto* itemTemplate = itemRect.sceneObject().AddComponent<JournalItem>();
        itemTemplate->rectTransform = &itemRect;
        machine = window.sceneObject().AddComponent<SlotMachine>();
        machine->rectTransform = &window;
        machine->movingRectTransform = &strip;
        machine->item = itemTemplate;
        // The first frame runs only after the fields are set, so the machine never meets a frame
        // half wired.
        sim.RunFrames(1);
    }

    void AddItems(int count) {
        // A failed ASSERT leaves this helper only; the calling test goes on with fewer items.
        for (int i = 0; i < count; ++i) ASSERT_NE(machine->AddItem(), nullptr);
    }

    /// Spins for `spin` seconds, stops on `forced` over `duration`; returns the movement at the stop.
    float SpinAndStop(double spin, float duration, int forced) {
        machine->StartSlotMachine([this](SlotMachineItem* i) { reports.push_back({"start", i}); });
        sim.RunSeconds(spin);
        // Read with no frame between it and the stop, so a test can pass the same movement to
        // StopTarget() and get the target the machine chose.
        const float stoppedAt = machine->Movement();
        machine->StopSlotMachine([this](SlotMachineItem* i) { reports.push_back({"stop", i}); }, duration, forced);
        return stoppedAt;
    }

    // Tells which of the two callbacks ran and with which item. The item pointer is borrowed from
    // the machine.
    struct Report {
        std::string from;
        SlotMachineItem* item;
    };
    std::vector<Report> reports;
    SlotMachine* machine = nullptr;
};

// One input row for StopTarget(). A forced index of -1 leaves the choice to the reel; minPercent
// is the least distance to travel, as a share of one full turn.
struct StopCase {
    const char* name;
    float movement;
    int forced;
    float minPercent;
    int expected;
};

// StopTarget() is static, so these cases need neither the UI fixture nor a machine.
class SlotMachineStopTargetTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(SlotMachineStopTargetTest, LandsOnAWholeItemAheadOfTheReel) {
    const StopCase& c = GetParam();
    EXPECT_EQ(SlotMachine::StopTarget(c.movement, 10, 0.25f, c.forced, c.minPercent, 4), c.expected);
}

// With four items, a share of 0.25 means at least one item of travel. From 12.3, item 2 is next at
// 14 (14 % 4 = 2), 1.7 ahead, so it is taken. From 13.5 the same 14 is only 0.5 ahead, so a turn
// is added: 18. From 12.9, item 0 at 12 has passed and the next is 16. With a share of 1.0 from 0,
// item 3 at 3 is too near and becomes 7.
INSTANTIATE_TEST_SUITE_P(
    FourItemsAtSpeedTen, SlotMachineStopTargetTest,
    ::testing::Values(StopCase{"FreeStopRoundsTheSlowDownTravel", 12.3f, -1, 0.25f, 13},
                      StopCase{"ForcedItemInThisTurn", 12.3f, 2, 0.25f, 14},
                      StopCase{"ForcedItemTooCloseTakesOneMoreTurn", 13.5f, 2, 0.25f, 18},
                      StopCase{"ForcedItemBehindTheReelTakesOneMoreTurn", 12.9f, 0, 0.25f, 16},
                      StopCase{"AFullTurnAtLeast", 0.0f, 3, 1.0f, 7}),
    [](const ::testing::TestParamInfo<StopCase>& tested) { return std::string(tested.param.name); });

TEST_F(SlotMachineTest, AddedItemsTakeTheWindowSizeTheirIndexAndTheLastPlace) {
    AddItems(3);
    ASSERT_EQ(machine->LoadedItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* entry = static_cast<JournalItem*>(machine->LoadedItems()[static_cast<std::size_t>(i)].Get());
        EXPECT_EQ(entry->index, i);
        EXPECT_EQ(entry->RectTransform()->rect().size(), engine::Vector2(200, 100));
        EXPECT_EQ(machine->ItemAt(i + 3), entry) << "items wrap around";
    }
    // The template began as a child of the strip too, so the newest item is looked up from the end
    // and not by its index.
    const engine::Transform& strip = *machine->movingRectTransform;
    EXPECT_EQ(strip.GetChild(strip.childCount() - 1), &machine->LoadedItems()[2]->transform());

    // The pointer stays usable after the removal because the object is switched off and kept, not
    // destroyed.
    SlotMachineItem* middle = machine->LoadedItems()[1].Get();
    machine->RemoveItem(middle);
    EXPECT_EQ(machine->LoadedItems().size(), 2u);
    EXPECT_FALSE(middle->sceneObject().activeSelf()) << "back in the pool";
    machine->RemoveAllItems();
    EXPECT_TRUE(machine->LoadedItems().empty());
}

TEST_F(SlotMachineTest, AForcedStopRestsOnTheItemAndReportsItToBothCallbacks) {
    AddItems(4);
    const float stoppedAt = SpinAndStop(1.2, 0.25f, 2);
    // The speed of 10 and the share of 0.25 repeat the defaults used by the start and stop calls.
    // A stop at 12.0, for example, gives 14, which is item 2 of 4.
    const int target = SlotMachine::StopTarget(stoppedAt, 10, 0.25f, 2, 0.25f, 4);
    EXPECT_EQ(machine->State(), States::Stopping);
    // The slow-down takes 0.25 s and the report comes 0.1 s later, at about 0.35 s. So 0.3 s falls
    // between the two, and the next 0.1 s passes the report.
    sim.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(machine->Movement(), static_cast<float>(target));
    EXPECT_TRUE(reports.empty()) << "the report waits 0.1 s after the reel rests";
    sim.RunSeconds(0.1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].from, "start");
    EXPECT_EQ(reports[1].from, "stop");
    EXPECT_EQ(reports[0].item, machine->LoadedItems()[2].Get());
    EXPECT_EQ(reports[1].item, machine->LoadedItems()[2].Get());
    // The index is not reduced to the item count: a reel resting on 14 answers 14, not 2.
    EXPECT_EQ(machine->ItemIndex(), target);
    EXPECT_EQ(machine->State(), States::Stopped);
    EXPECT_FLOAT_EQ(machine->movingRectTransform->anchoredPosition().y, 0.0f);
}

TEST_F(SlotMachineTest, TheStripSlidesByTheFractionOfTheCurrentItem) {
    AddItems(4);
    // An x other than zero shows that the machine moves the strip vertically and keeps the x it
    // finds.
    machine->movingRectTransform->SetAnchoredPosition({7, 0});
    machine->StartSlotMachine();
    for (int frame = 0; frame < 30; ++frame) {
        sim.RunFrames(1);
        const float fraction = machine->Movement() - std::floor(machine->Movement());
        // One item is as high as the window, 100 units, so a movement of 3.25 puts the strip at
        // 25.
        ASSERT_NEAR(machine->movingRectTransform->anchoredPosition().y, fraction * 100.0f, 1e-3f);
        ASSERT_FLOAT_EQ(machine->movingRectTransform->anchoredPosition().x, 7.0f);
    }
    // Without this, a reel that never moved would pass the loop with a fraction of 0 in each
    // frame.
    EXPECT_GT(machine->ItemIndex(), 0);
}

TEST_F(SlotMachineTest, AStartDuringASpinAndAStopOfAStillReelAreRefused) {
    AddItems(4);
    engine::LogCapture log;
    // The callback of a refused stop is dropped, not kept for a later stop; the empty reports at
    // the end of the test depend on it.
    machine->StopSlotMachine([this](SlotMachineItem* i) { reports.push_back({"stop", i}); });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not turning"), 1u);

    machine->StartSlotMachine({}, 10);
    sim.RunSeconds(0.5);
    const float movement = machine->Movement();
    machine->StartSlotMachine({}, 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "already spinning"), 1u);
    EXPECT_EQ(machine->Movement(), movement) << "a refused start does not reset the reel";
    sim.RunSeconds(0.5);
    // Half a second at speed 10 is 5 items; at speed 40 it would be 20, and a second ticker would
    // add to the first. The tolerance is a little more than one frame of travel, 10 / 60.
    EXPECT_NEAR(machine->Movement() - movement, 5.0f, 0.2f) << "one ticker at the first speed";

    machine->StopSlotMachine({}, 0.25f);
    // A reel that is already slowing down counts as not turning, so this second stop is refused
    // and brings the warnings to two.
    machine->StopSlotMachine({}, 0.25f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not turning"), 2u);
    sim.RunSeconds(0.5);
    EXPECT_EQ(machine->State(), States::Stopped);
    machine->StartSlotMachine();
    EXPECT_EQ(machine->State(), States::Turning) << "a stopped reel starts again";
    EXPECT_TRUE(reports.empty());
}

TEST_F(SlotMachineTest, AnAutoStopLandsOnTheForcedItemOnUnscaledTime) {
    AddItems(4);
    engine::Time::SetTimeScale(0.5f);
    // The arguments after the callback are speed 10, automatic stop after 0.5 s, slow-down of 0.25
    // s and forced item 1. At half time scale a scaled timer would need 60 frames to reach 0.5 s,
    // so the change of state between frames 27 and 33 proves real time is used.
    machine->StartSlotMachine([this](SlotMachineItem* i) { reports.push_back({"start", i}); }, 10, 0.5f, 0.25f, 1);
    sim.RunFrames(27);  // 0.45 s
    EXPECT_EQ(machine->State(), States::Turning);
    sim.RunFrames(6);  // 0.55 s
    EXPECT_EQ(machine->State(), States::Stopping);
    sim.RunFrames(60);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].item, machine->LoadedItems()[1].Get());
}

TEST_F(SlotMachineTest, AQuickStopOverManyItemsStillReportsTheForcedOne) {
    AddItems(20);
    // The slow-down lasts about three frames. From a movement of 10.0 the target would be 27 (27 %
    // 20 = 7), so 17 items go by in that time.
    SpinAndStop(1.0, 0.05f, 7);
    sim.RunSeconds(0.5);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].item, machine->LoadedItems()[7].Get());
    // By now the item in view has caught up with the resting reel, so both give the same whole
    // number.
    EXPECT_EQ(machine->ItemIndex(), static_cast<int>(machine->Movement()));
}

TEST_F(SlotMachineTest, StartingWithoutItemsIsAnError) {
    engine::LogCapture log;
    machine->StartSlotMachine();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SlotMachine on \"Window\": StartSlotMachine needs items"), 1u);
    EXPECT_EQ(machine->State(), States::Stopped);
}

/// Frames long enough for the reel to pass three items in each.
class SlotMachineJumpTest : public SlotMachineTest {
protected:
    // At 10 items a second, a frame of 0.3 s moves the reel by 3.
    SlotMachineJumpTest() : SlotMachineTest(0.3) {}
};

TEST_F(SlotMachineJumpTest, TheVisibleItemAdvancesOneItemPerStepUntilItCatchesUp) {
    AddItems(4);
    machine->StartSlotMachine();
    sim.RunFrames(1);  // up to speed
    // Later checks are relative to this index, so they do not depend on how far the first frame
    // got.
    const int first = machine->ItemIndex();
    for (int step = 1; step <= 4; ++step) {
        sim.RunFrames(1);
        EXPECT_EQ(machine->ItemIndex(), first + step);
    }
    // Four steps move the reel about 12 items while the item in view moves 4, so the gap widens by
    // about 2 per step.
    EXPECT_GT(machine->Movement(), static_cast<float>(machine->ItemIndex() + 2)) << "the reel ran well ahead";
    // Each step hides the item in view, then shows the next one, wrapping after the last.
    const std::vector<std::string>& journal = JournalItem::journal;
    // One entry for the first item shown, then an end and a start per advance: an index of 5 gives
    // 11 entries. ASSERT is needed here because the loop below indexes the journal by the same
    // count.
    ASSERT_EQ(journal.size(), 1u + 2u * static_cast<std::size_t>(machine->ItemIndex()));
    EXPECT_EQ(journal[0], "start 0");
    for (int i = 0; i < machine->ItemIndex(); ++i) {
        // For i = 3 these are entries 7 and 8, "end 3" and "start 0", where the reel wraps.
        EXPECT_EQ(journal[1 + 2 * static_cast<std::size_t>(i)], "end " + std::to_string(i % 4));
        EXPECT_EQ(journal[2 + 2 * static_cast<std::size_t>(i)], "start " + std::to_string((i + 1) % 4));
    }
}

}  // namespace
}  // namespace MenuUtilsTesting
