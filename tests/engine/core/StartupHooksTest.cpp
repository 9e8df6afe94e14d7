#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/StartupHooks.h"

using namespace engine;

namespace {

/// Hooks can't be unregistered, so every test registers hooks under its own name prefix and
/// looks only at those; what they record lives in static storage that outlives the test.
class StartupHooksTest : public ::testing::Test {
protected:
    static std::vector<std::string>& ran() {
        static std::vector<std::string> names;
        return names;
    }
    void SetUp() override { ran().clear(); }

    /// Registers a hook that records its name when it runs.
    static void Add(const std::string& name, int order) {
        StartupHooks::Register(name, [name] { ran().push_back(name); }, order);
    }
    /// The names starting with `prefix`, in their order.
    static std::vector<std::string> WithPrefix(const std::vector<std::string>& names, const std::string& prefix) {
        std::vector<std::string> mine;
        std::copy_if(names.begin(), names.end(), std::back_inserter(mine),
                     [&](const std::string& name) { return name.starts_with(prefix); });
        return mine;
    }
};

TEST_F(StartupHooksTest, RunLowestOrderFirstThenInRegistrationOrder) {
    struct Entry {
        const char* name;
        int order;
    };
    const Entry entries[] = {{"order.b0", 0},     {"order.time", -2000}, {"order.c0", 0},   {"order.late", 90},
                             {"order.single", -1000}, {"order.auto", -1100}, {"order.d0", 0}, {"order.time2", -2000}};
    for (const Entry& e : entries) Add(e.name, e.order);
    const std::vector<std::string> expected = {"order.time", "order.time2", "order.auto", "order.single",
                                               "order.b0",   "order.c0",    "order.d0",   "order.late"};
    EXPECT_EQ(WithPrefix(StartupHooks::names(), "order."), expected);
    StartupHooks::RunAll();
    EXPECT_EQ(WithPrefix(ran(), "order."), expected);
}

TEST_F(StartupHooksTest, RunAllRunsEachHookOnce) {
    Add("once.a", 0);
    StartupHooks::RunAll();
    Add("once.b", 0);
    StartupHooks::RunAll();
    StartupHooks::RunAll();
    EXPECT_EQ(std::count(ran().begin(), ran().end(), "once.a"), 1);
    EXPECT_EQ(std::count(ran().begin(), ran().end(), "once.b"), 1) << "a hook registered later runs on the next call";
}

TEST_F(StartupHooksTest, HooksRegisteredByARunningHookRunInTheSameCall) {
    StartupHooks::Register("nested.outer", [] {
        ran().push_back("nested.outer");
        // Lower order than the running hook: it can't run before it any more, but must still run.
        StartupHooks::Register("nested.inner", [] {
            ran().push_back("nested.inner");
            StartupHooks::Register("nested.innermost", [] { ran().push_back("nested.innermost"); }, 5);
        }, -50);
    }, 10);
    StartupHooks::RunAll();
    const std::vector<std::string> expected = {"nested.outer", "nested.inner", "nested.innermost"};
    EXPECT_EQ(WithPrefix(ran(), "nested."), expected);
    StartupHooks::RunAll();
    EXPECT_EQ(WithPrefix(ran(), "nested."), expected) << "nothing runs twice";
}

}  // namespace
