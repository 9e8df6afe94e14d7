/*
 * Drives Input by hand, without a game loop. Injected events wait until BeginFrame turns them into
 * the touches that touchCount and GetTouch report, so a test injects, begins a frame and then
 * reads. Input is static and shared between tests, so an InputTest runs frames until its fingers
 * are gone. TouchReplay sits in front of the same injection: it parses a text script into timed
 * events and feeds in those that are due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resets.h"
#include "engine/input/Input.h"
#include "engine/input/TouchReplay.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    float now = 0.0f;
    // The time is raised before the call, so the first frame is at 1/60 s and time never repeats
    // within a test.
    void Frame() { Input::BeginFrame(now += 1.0f / 60.0f); }
    TouchPhase Phase() { return Input::GetTouch(0).phase; }
};

TEST_F(InputTest, FingerGoesThroughItsPhasesOnePerFrame) {
    Input::InjectDown(0, {10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Phase(), TouchPhase::Began);
    Frame();
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    Input::InjectMove(0, {15, 20});
    Input::InjectMove(0, {30, 25});
    Frame();
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 25}));
    // The finger went from (10, 20) through (15, 20) to (30, 25). The last move alone would give
    // (15, 5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 5})) << "moves within a frame add up";
    Input::InjectUp(0, {30, 25});
    Frame();
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBothPhases) {
    Input::InjectDown(0, {10, 10});
    Input::InjectUp(0, {10, 10});
    Input::InjectDown(0, {50, 50});
    Input::InjectUp(0, {50, 50});
    std::vector<TouchPhase> seen;
    // Four events need four frames, since a finger shows one phase per frame. The two spare frames
    // would expose a phase too many.
    for (int i = 0; i < 6; ++i) {
        Frame();
        if (Input::touchCount() > 0) seen.push_back(Phase());
    }
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Ended}));
}

TEST_F(InputTest, FingersAreIndependentAndCancelEndsThem) {
    Input::InjectDown(0, {1, 1});
    Input::InjectDown(1, {2, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::CancelAll();
    Frame();
    // A canceled finger can still be read for one frame, so game code gets to see the cancel
    // before the touch disappears.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, StrayMoveOrUpWithoutDownIsIgnored) {
    Input::InjectMove(3, {1, 1});
    Input::InjectUp(3, {1, 1});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchReplayTest, ParsesScriptAndFeedsEventsByGameTime) {
    TouchReplay replay;
    std::string error;
    ASSERT_TRUE(TouchReplay::Parse("# a drag\n0.5 down 100 200\n\n1.0 move 150 200\n1.5 up 150 200\n", "drag.txt",
                                   replay, error))
        << error;
    // The comment line and the blank line produce no events.
    ASSERT_EQ(replay.events().size(), 3u);
    engine::Resets::RunAll();
    replay.Feed(0.4);
    Input::BeginFrame(0.4f);
    EXPECT_EQ(Input::touchCount(), 0);
    // 1.2 s is past both the down at 0.5 and the move at 1.0, so one call injects the two
    // together. The up at 1.5 stays behind until Feed(2.0).
    replay.Feed(1.2);
    Input::BeginFrame(1.2f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "the move waits for the next frame";
    Input::BeginFrame(1.3f);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{150, 200}));
    replay.Feed(2.0);
    EXPECT_TRUE(replay.finished());
}

TEST(TouchReplayTest, BadLinesNameSourceAndLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The case with a good first line shows that lines are counted from 1 and that the error names
    // the bad one.
    for (const Case c : {Case{"0 tap 1 2", ":1:"}, Case{"0 down 1", ":1:"}, Case{"0 down 1 2\nx down 1 2", ":2:"},
                         Case{"-1 down 1 2", ":1:"}, Case{"0 down 1 2 3", ":1:"}, Case{"nan down 1 2", ":1:"},
                         // finite as a double, infinite as the float a position is held in
                         Case{"0 down 1e39 2", ":1:"}, Case{"0 move 1 -1e39", ":1:"}}) {
        TouchReplay replay;
        std::string error;
        EXPECT_FALSE(TouchReplay::Parse(c.text, "in.txt", replay, error)) << c.text;
        EXPECT_NE(error.find(std::string("in.txt") + c.line), std::string::npos) << error;
    }
}

TEST(TouchReplayTest, AnOverlongBadLineIsQuotedByAShortPrefix) {
    // 10 << 20 digits make a line of 10,485,769 bytes. The error has to give that size while
    // quoting only the start.
    const std::string line = "0 down 1 " + std::string(10 << 20, '2');
    TouchReplay replay;
    std::string error;
    ASSERT_FALSE(TouchReplay::Parse("0 down 1 2\n" + line, "in.txt", replay, error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
    EXPECT_NE(error.find("in.txt:2: expected `TIME down|move|up X Y`, got \"0 down 1 222"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(line.size()) + " bytes"), std::string::npos) << error;
}

}  // namespace
