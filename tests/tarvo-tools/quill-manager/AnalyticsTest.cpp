/*
 * Checks the names, values and order of the events that level and part records send, as the local
 * analytics service records them. A record comes from `GetLevel` or `GetStep`, notes the session
 * time when its progression starts, and sends the elapsed time when it completes or fails. The
 * session time advances only with frames, so timed tests start the clock first and then step it
 * with `Frame`. The event list is shared and grows with every call, which is why tests clear it
 * before checking a later part of a sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "tarvo-tools/quill-manager/EventNames.h"

namespace QuillManagerTests {
namespace {

using TarvoTools::QuillManager::NumberedName;

// Zeros pad the digits up to four and longer numbers are not cut. The sign stands before the
// padding and does not count as a digit, so -3 gives "-0003". INT32_MIN is the edge case: its
// magnitude does not fit in a 32-bit int, so simply negating the number would overflow.
TEST(EventNamesTest, NumbersGetAtLeastFourDigits) {
    EXPECT_EQ(NumberedName("Level_", 7), "Level_0007");
    EXPECT_EQ(NumberedName("Level_", 0), "Level_0000");
    EXPECT_EQ(NumberedName("Level_", 12345), "Level_12345");
    EXPECT_EQ(NumberedName("Part_", 2), "Part_0002");
    EXPECT_EQ(NumberedName("Level_", -3), "Level_-0003");
    EXPECT_EQ(NumberedName("Level_", INT32_MIN), "Level_-2147483648");
}

TEST_F(AnalyticsTest, PlayStartOfLevelOneWithoutAnIdSendsOneProgressionStart) {
    Analytics::GetLevel(1)->ProgressionStart();
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"progression Start:Level_0001"}));
}

// The id is stored with its prefix, "abc" becoming "LvlId_abc", and each progression event is sent
// twice: first under the level number, then under the id.
TEST_F(AnalyticsTest, PlayStartOfLevelOneWithAnIdAlsoSendsTheIdName) {
    LevelEvent* level = Analytics::GetLevel(1, "abc");
    EXPECT_TRUE(level->hasId);
    EXPECT_EQ(level->id, "LvlId_abc");
    level->ProgressionStart();
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"progression Start:Level_0001", "progression Start:LvlId_abc"}));
    // What reaches the data folder, line by line.
    EXPECT_EQ(data.Lines("analytics.jsonl"),
              (std::vector<std::string>{R"({"category":"progression","event_id":"Start:Level_0001"})",
                                        R"({"category":"progression","event_id":"Start:LvlId_abc"})"}));
}

TEST_F(AnalyticsTest, WinningFortySessionSecondsAfterThePlayStartSendsTheTimeEvent) {
    StartedClock();
    LevelEvent* level = Analytics::GetLevel(3);
    // This second lies between fetching the record and starting it. It must not count; otherwise
    // the time below would be 41.
    Frame(1.0);
    level->ProgressionStart();
    // 80 frames of 0.5 s make 40 s. The steps stay below the one second that the session clock
    // accepts per frame, so no time is lost.
    for (int i = 0; i < 80; ++i) Frame(0.5);
    // Drops the start event, leaving just the two that completing the level sends.
    LocalGameAnalytics::Shared().Clear();
    level->ProgressionComplete();

    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].eventId, "Complete:Level_0003");
    EXPECT_EQ(Events()[1].ToJsonLine(), R"({"category":"design","event_id":"Time:Level_0003","value":40})");
}

// The first attempt lasts 10 s and the second 4 frames of 0.5 s, so 2 s is expected; 12 would mean
// that the second start did not reset the time. The fail is sent under both names but the time
// only under the level number.
TEST_F(AnalyticsTest, FailingSendsTheFailAndTheTimeOfTheLatestAttempt) {
    StartedClock();
    LevelEvent* level = Analytics::GetLevel(2, "xy");
    level->ProgressionStart();
    for (int i = 0; i < 10; ++i) Frame(1.0);
    level->ProgressionFailed();
    // Replaying the level reuses the record and restarts its time.
    level->ProgressionStart();
    for (int i = 0; i < 4; ++i) Frame(0.5);
    LocalGameAnalytics::Shared().Clear();
    level->ProgressionFailed();

    EXPECT_EQ(EventIds(), (std::vector<std::string>{"progression Fail:Level_0002", "progression Fail:LvlId_xy",
                                                    "design Time:Level_0002"}));
    EXPECT_FLOAT_EQ(static_cast<float>(*Events()[2].value), 2.0f);
}

// Records are kept by level number alone. The id counts on the first request and is ignored
// afterwards, so a caller that wants the id events must pass it the first time the level is
// fetched.
TEST_F(AnalyticsTest, ALaterRequestWithAnotherIdAnswersTheFirstRecordUnchanged) {
    LevelEvent* first = Analytics::GetLevel(3);
    LevelEvent* second = Analytics::GetLevel(3, "abc");
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->hasId);
    EXPECT_EQ(second->id, "");
    EXPECT_EQ(Analytics::BLevelEvent(), first);
    EXPECT_EQ(Analytics::LevelEvents().size(), 1u);
    EXPECT_NE(Analytics::GetLevel(4), first);
    EXPECT_EQ(Analytics::LevelEvents().size(), 2u);
}

// One operation on a level and the events it must send, in order, as pairs of event id and value.
// An empty optional stands for an event that carries no value.
struct SentCase {
    const char* what;
    std::function<void(LevelEvent&)> call;
    std::vector<std::pair<std::string, std::optional<double>>> sent;
};

// Amounts such as money, score or progression travel as the event's value, while performance
// figures and upgrade levels become part of the event id and leave the value empty. A number in
// the id is written in its shortest form: 0.5f gives "0.5" and 2.0f gives "2", without a decimal
// point.
TEST_F(AnalyticsTest, LevelOperationsSendTheirDesignEvents) {
    const std::vector<SentCase> cases = {
        {"reset", [](LevelEvent& l) { l.Reset(); }, {{"Reset:Level_0001", {}}}},
        {"skip", [](LevelEvent& l) { l.Skip(); }, {{"Skip:Level_0001", {}}}},
        {"custom", [](LevelEvent& l) { l.CustomEvent("PlayerProgress:LifePercent:50"); },
         {{"Level_0001:PlayerProgress:LifePercent:50", {}}}},
        {"custom valued", [](LevelEvent& l) { l.CustomEvent("hit", 2.0f); }, {{"Level_0001:hit", 2.0}}},
        {"money", [](LevelEvent& l) { l.Money(15, 300); },
         {{"ClaimableMoney:Level_0001", 15.0}, {"TotalMoney:Level_0001", 300.0}}},
        {"score", [](LevelEvent& l) { l.Score(1200); }, {{"Score:Level_0001", 1200.0}}},
        {"progression", [](LevelEvent& l) { l.Progression(75); }, {{"Progression:Level_0001", 75.0}}},
        {"performance, integer", [](LevelEvent& l) { l.PlayerPerformance("kills", 12); },
         {{"PlayerPerformance:Level_0001:kills:12", {}}}},
        {"performance, float", [](LevelEvent& l) { l.PlayerPerformance("ratio", 0.5f); },
         {{"PlayerPerformance:Level_0001:ratio:0.5", {}}}},
        {"performance, whole float", [](LevelEvent& l) { l.PlayerPerformance("ratio", 2.0f); },
         {{"PlayerPerformance:Level_0001:ratio:2", {}}}},
        {"performance, text", [](LevelEvent& l) { l.PlayerPerformance("rank", std::string_view("gold")); },
         {{"PlayerPerformance:Level_0001:rank:gold", {}}}},
        {"upgrade", [](LevelEvent& l) { l.IncrementalUpgrade("Speed", 3); }, {{"SpeedLvl:Level_0001:3", {}}}},
        {"offline reward", [](LevelEvent& l) { l.IncrementalOfflineReward(40); }, {{"OfflineReward:Level_0001", 40.0}}},
    };
    LevelEvent* level = Analytics::GetLevel(1);
    for (const SentCase& c : cases) {
        // The level record is shared by all cases, so the list is emptied to keep the events of
        // the previous case out of the count.
        LocalGameAnalytics::Shared().Clear();
        c.call(*level);
        // The size check has to stop the test, because the loop below indexes the events by the
        // expected count.
        ASSERT_EQ(Events().size(), c.sent.size()) << c.what;
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(Events()[i].category, "design") << c.what;
            EXPECT_EQ(Events()[i].eventId, c.sent[i].first) << c.what;
            // Compares optionals, so a missing value matches only a missing value and not zero.
            EXPECT_EQ(Events()[i].value, c.sent[i].second) << c.what;
        }
    }
}

// Setting a world replaces `indexAndWorld`, from "Level_0005" to "2:World_0002", where the level
// number no longer appears. Score reads that text, whereas Reset keeps to the level name.
TEST_F(AnalyticsTest, AWorldRenamesOnlyTheScoreLikeEvents) {
    LevelEvent* level = Analytics::GetLevel(5);
    EXPECT_FALSE(level->hasWorld);
    EXPECT_EQ(level->indexAndWorld, "Level_0005");
    level->SetWorld(2);
    EXPECT_TRUE(level->hasWorld);
    EXPECT_EQ(level->world, "World_0002");
    EXPECT_EQ(level->indexAndWorld, "2:World_0002");
    level->Score(10);
    level->Reset();
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"design Score:2:World_0002", "design Reset:Level_0005"}));
}

// Events sent without a level get no prefix. The value key is left out of the line when no value
// was given, and 2.0f is written as 2.
TEST_F(AnalyticsTest, FreeCustomEventsKeepTheirName) {
    Analytics::CustomEvent("FirstAppLaunch");
    Analytics::CustomEvent("AppLaunch", 2.0f);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].ToJsonLine(), R"({"category":"design","event_id":"FirstAppLaunch"})");
    EXPECT_EQ(Events()[1].ToJsonLine(), R"({"category":"design","event_id":"AppLaunch","value":2})");
}

// A part is created on the first request for its number and returned again afterwards, with a
// pointer back to its level. Its events carry both names, level first: "Level_0001:Part_0002". For
// reset and skip the operation comes before that pair; for custom events the name comes after it.
TEST_F(AnalyticsTest, APartIsNamedByItsLevelAndItself) {
    LevelEvent* level = Analytics::GetLevel(1);
    StepEvent* part = level->GetStep(2);
    EXPECT_EQ(level->GetStep(2), part);
    EXPECT_EQ(level->bStepEvent, part);
    EXPECT_EQ(part->levelEvent, level);

    part->CustomEvent("hit", 2.0f);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].ToJsonLine(), R"({"category":"design","event_id":"Level_0001:Part_0002:hit","value":2})");

    LocalGameAnalytics::Shared().Clear();
    part->CustomEvent("miss");
    part->Reset();
    part->Skip();
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"design Level_0001:Part_0002:miss", "design Reset:Level_0001:Part_0002",
                                                    "design Skip:Level_0001:Part_0002"}));
}

// The level here has an id, yet the part's events go out once and under the level number only.
TEST_F(AnalyticsTest, APartReportsItsProgressionAndItsOwnTime) {
    StartedClock();
    StepEvent* part = Analytics::GetLevel(1, "abc")->GetStep(2);
    part->ProgressionStart();
    // Whole-second frames sit exactly on the clock's limit per frame and still count in full, so
    // three of them give 3 s.
    for (int i = 0; i < 3; ++i) Frame(1.0);
    part->ProgressionComplete();
    part->ProgressionStart();
    Frame(0.5);
    part->ProgressionFailed();

    EXPECT_EQ(EventIds(), (std::vector<std::string>{
                              "progression Start:Level_0001:Part_0002", "progression Complete:Level_0001:Part_0002",
                              "design Time:Level_0001:Part_0002", "progression Start:Level_0001:Part_0002",
                              "progression Fail:Level_0001:Part_0002", "design Time:Level_0001:Part_0002"}));
    // Each attempt sends start, result and time, so the two times stand at positions 2 and 5. The
    // second is 0.5 and not 3.5 because the new start reset the part's time.
    EXPECT_FLOAT_EQ(static_cast<float>(*Events()[2].value), 3.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(*Events()[5].value), 0.5f);
}

}  // namespace
}  // namespace QuillManagerTests
