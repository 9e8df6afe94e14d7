/*
 * Tests a timeline that captures time-stamped snapshots from a named clock, finds or blends the
 * snapshot for a given time, and plays it back. Sample carries, besides its number, a text telling
 * which captures it was blended from and in which direction, so a lookup can be checked for the
 * path it took. ValueTrack supplies the captures and keeps what playback hands it. The fixture
 * names the track's clock and runs one frame before a test starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../BriskTimeFixture.h"
#include "brisk/time/BriskTime.h"
#include "brisk/time/timelines/Snapshot.h"
#include "brisk/time/timelines/Timeline.h"

namespace BriskTimeTesting {
namespace {

using BriskTimes::Timelines::Modes;
using BriskTimes::Timelines::Snapshot;
using BriskTimes::Timelines::Timeline;

/// A recorded number; `origin` tells how it was made: "#i" for capture i, "#j.LerpFrom(#i)" for a blend.
struct Sample : Snapshot<Sample> {
    Sample(float time, float inValue, std::string inOrigin) : Snapshot(time), value(inValue), origin(std::move(inOrigin)) {}

    // Called on the earlier capture. At 0.8 between #2 (time 0.6, value 6) and #3 (0.9, 9) the
    // fraction is 2/3, giving 6 + 3 * 2/3 = 8.
    Sample LerpTo(const Sample& to, float t) const override {
        return {t, value + (to.value - value) * FromToPercent(*this, to, t), origin + ".LerpTo(" + to.origin + ")"};
    }
    // Called on the later capture, but the fraction still runs from earlier to later. At 0.3
    // between 0.25 and 0.5 it is 0.2, giving 2.5 + 2.5 * 0.2 = 3.
    Sample LerpFrom(const Sample& from, float t) const override {
        return {t, from.value + (value - from.value) * FromToPercent(from, *this, t),
                origin + ".LerpFrom(" + from.origin + ")"};
    }

    float value;
    std::string origin;
};

/// Records `source` and plays into `played`.
class ValueTrack : public Timeline<Sample> {
public:
    float source = 0.0f;
    // Empty until the first Play, so a test can tell no playback from a played zero.
    std::optional<float> played;

    /// Adds a snapshot as a recording would have.
    void Inject(float time, float value) { Record(time, value); }

protected:
    void Record(float time) override { Record(time, source); }
    void Play(const Sample& snapshot) override { played = snapshot.value; }

private:
    void Record(float time, float value) {
        // The size is read before the insertion, so the first capture is "#0". The number stays
        // with the sample when StopRecord sorts the list.
        snapshots.emplace_back(time, value, "#" + std::to_string(snapshots.size()));
    }
};

class TimelineTest : public BriskTimeFixture {
protected:
    explicit TimelineTest(double frameDelta = 0.02) : BriskTimeFixture(frameDelta) {
        CreateBriskTime();
        track = engine::SceneObject::Create("Track")->AddComponent<ValueTrack>();
        // Has to be set before the first frame, which binds the track to the clock of this name.
        track->clockName = "replay";
        sim.RunFrames(1);  // started: bound to its clock
    }
    /// Captures at the given times, valued ten times the time.
    void InjectAt(const std::vector<float>& times) {
        // With values linear in time, blending any pair around t gives 10 * t, so the number
        // cannot show which pair was used; the origin does.
        for (float t : times) track->Inject(t, 10.0f * t);
    }

    ValueTrack* track = nullptr;
    // Member initialisers run before the constructor body, so this lookup comes before the
    // CreateBriskTime call there. The name must match the track's clockName.
    BriskTimes::Clock& clock = BriskTime::GetClock("replay");
};

struct LookupCase {
    std::vector<float> times;
    // Nominal spacing from which the lookup estimates its starting index: 0.8 / 0.25 = 3.2 gives
    // index 3.
    float recordEvery;
    float at;
    std::string origin;
    float value;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << "at " << c.at << " with recordEvery " << c.recordEvery << " over " << c.times.size() << " snapshots";
}

class TimelineLookupTest : public TimelineTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(TimelineLookupTest, FindsTheSnapshotOrBlendAroundATime) {
    const LookupCase& c = GetParam();
    track->recordEvery = c.recordEvery;
    InjectAt(c.times);
    const std::optional<Sample> found = track->GetSnapshotAt(c.at);
    // Fatal, because the checks below dereference the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->origin, c.origin);
    EXPECT_NEAR(found->value, c.value, 1e-4f);
}

// Times outside the range give the end capture itself, and NaN gives the first. A time that hits a
// capture exactly is still a blend, with fraction 0. LerpFrom marks a forward scan and LerpTo a
// backward one, which is why a spacing of 0 and one of -1 expect different origins for the same
// 4.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineLookupTest,
    ::testing::Values(
        LookupCase{{0.0f, 0.25f, 0.5f}, 0.25f, 0.3f, "#2.LerpFrom(#1)", 3.0f},
        LookupCase{{0.0f, 0.25f, 0.5f}, 0.25f, -1.0f, "#0", 0.0f},
        LookupCase{{0.0f, 0.25f, 0.5f}, 0.25f, 9.0f, "#2", 5.0f},
        LookupCase{{0.0f, 0.25f, 0.5f}, 0.25f, 0.25f, "#2.LerpFrom(#1)", 2.5f},
        // captures closer than recordEvery: the estimate for 0.25 is #1, the scan goes forward to #3
        LookupCase{{0.0f, 0.1f, 0.2f, 0.3f}, 0.25f, 0.25f, "#3.LerpFrom(#2)", 2.5f},
        // the estimate for 0.8 is index 3, past the capture: scan backward
        LookupCase{{0.0f, 0.3f, 0.6f, 0.9f}, 0.25f, 0.8f, "#2.LerpTo(#3)", 8.0f},
        // between the first two captures with the estimate above them: still a blend of the two
        LookupCase{{0.0f, 0.3f, 0.6f}, 0.25f, 0.26f, "#0.LerpTo(#1)", 2.6f},
        // an estimate past the end is limited to the last index
        LookupCase{{0.0f, 0.3f}, 0.01f, 0.29f, "#0.LerpTo(#1)", 2.9f},
        LookupCase{{0.0f, 0.3f, 0.6f}, 0.0f, 0.45f, "#1.LerpTo(#2)", 4.5f},
        LookupCase{{0.0f, 0.3f, 0.6f}, -1.0f, 0.45f, "#2.LerpFrom(#1)", 4.5f},
        LookupCase{{0.0f, 0.5f}, 0.25f, NAN, "#0", 0.0f}));

TEST_F(TimelineTest, NoSnapshotsFindNothing) { EXPECT_FALSE(track->GetSnapshotAt(0.0f).has_value()); }

TEST_F(TimelineTest, SnapshotsAtOneTimeBlendWithoutNaN) {
    InjectAt({0.0f, 0.5f, 0.5f, 1.0f});
    const std::optional<Sample> found = track->GetSnapshotAt(0.5f);
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(std::isnan(found->value));
    // A span of zero length cannot be divided by, so the fraction is a step: 1 at the shared time,
    // 0 before it.
    EXPECT_EQ(Sample::FromToPercent(track->Snapshots()[1], track->Snapshots()[2], 0.5f), 1.0f);
    EXPECT_EQ(Sample::FromToPercent(track->Snapshots()[1], track->Snapshots()[2], 0.4f), 0.0f);
}

// A start is ignored while the other mode runs, and a stop ends just its own mode.
TEST_F(TimelineTest, RecordingAndPlayingExcludeEachOther) {
    track->StartRecord();
    track->StartPlay();
    EXPECT_EQ(track->Mode(), Modes::Record);
    track->StopPlay();
    EXPECT_EQ(track->Mode(), Modes::Record);
    track->StopRecord();
    EXPECT_EQ(track->Mode(), Modes::Idle);

    track->StartPlay();
    // Counted after the first recording, whose start and stop each added a capture.
    const std::size_t count = track->Snapshots().size();
    track->StopRecord();
    track->StartRecord();
    EXPECT_EQ(track->Mode(), Modes::Play);
    EXPECT_EQ(track->Snapshots().size(), count) << "nothing was captured";
    track->StopPlay();
    EXPECT_EQ(track->Mode(), Modes::Idle);
}

TEST_F(TimelineTest, StopRecordSortsByTimeKeepingEqualTimesInOrder) {
    InjectAt({0.5f, 0.25f, 0.5f});
    track->StartRecord();  // captures at the clock's current time
    track->StopRecord();
    std::vector<std::string> order;
    for (const Sample& s : track->Snapshots()) order.push_back(s.origin);
    const float now = clock.Current();
    // The start and stop captures, #3 and #4, lead the expected order only while the clock is
    // below 0.25. After them come #1 at 0.25 and the two at 0.5 as injected, #0 before #2.
    ASSERT_LT(now, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"#3", "#4", "#1", "#0", "#2"}));
}

TEST_F(TimelineTest, PlaybackFollowsTheClockIncludingAFrozenOne) {
    for (float v : {0.0f, 1.0f, 2.0f, 3.0f}) {
        // Starts at the clock's present time and rises by 1 every 0.1 s, so the played value
        // should be the elapsed time times ten.
        track->Inject(clock.Current() + v * 0.1f, v);
    }
    const float start = clock.Current();
    track->StartPlay();
    sim.RunFrames(5);  // 0.1 s of clock time
    ASSERT_TRUE(track->played.has_value());
    EXPECT_NEAR(*track->played, (clock.Current() - start) * 10.0f, 1e-3f);

    // Frames go on but the clock stands still, so playback looks up the same time and exact
    // equality can be asked for.
    clock.TimeScale(0.0f);
    const float frozenAt = *track->played;
    sim.RunFrames(5);
    EXPECT_EQ(*track->played, frozenAt);
}

/// Frames of 0.3 s with captures every 0.25 s.
class TimelineRecordTest : public TimelineTest {
protected:
    // A frame is longer than the capture spacing, so a capture falls due inside each frame and is
    // taken at its end: 0.3 s apart, not 0.25.
    TimelineRecordTest() : TimelineTest(0.3) {}
};

TEST_F(TimelineRecordTest, CapturesFallOnFrameBoundariesAtLeastRecordEveryApart) {
    track->StartRecord();
    sim.RunFrames(4);
    track->StopRecord();
    const std::vector<Sample>& s = track->Snapshots();
    ASSERT_EQ(s.size(), 6u) << "start, four frames, stop";
    // Leaves out the last pair, whose gap is 0 because the stop captures without the clock moving
    // on.
    for (std::size_t i = 1; i + 1 < s.size(); ++i) EXPECT_NEAR(s[i].Time - s[i - 1].Time, 0.3f, 1e-5f);
    EXPECT_EQ(s.back().Time, s[s.size() - 2].Time) << "the stop captures at the last frame's time again";
    // Runs half a second past the end to cover lookups after the last capture as well.
    for (float t = s.front().Time; t <= s.back().Time + 0.5f; t += 0.05f) EXPECT_TRUE(track->GetSnapshotAt(t));
}

}  // namespace
}  // namespace BriskTimeTesting
