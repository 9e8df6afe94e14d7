/*
 * Tests the ordering and running of named resets, first in registries built for one case and then
 * in the global one. Each table row gives resets with their constraints; the tests compare the
 * computed order or the problems, then call Run and look at what really ran. The later tests use
 * Tally, static state with its own registered reset, to show that resets happen between tests and
 * around a Simulation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resets.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"

namespace engine {
namespace {

// One set of resets and the order expected both from order() and from actually running them.
struct Case {
    const char* label;
    // name, after, before; added in this order
    std::vector<std::tuple<std::string, std::vector<std::string>, std::vector<std::string>>> resets;
    std::vector<std::string> order;
};

TEST(ResetRegistry, RunsEachResetOnceAfterWhatItNamesAndOtherwiseByName) {
    // Among the resets that are free to run, the lowest name goes first. In "after", a waits for
    // c, so b runs, then c, then a. In the chain, tweens is the only one free at the start, as it
    // must precede scenes; scenes then frees physics, and physics frees clock.
    const std::vector<Case> cases = {
        {"no constraints: by name, not by registration", {{"b", {}, {}}, {"c", {}, {}}, {"a", {}, {}}}, {"a", "b", "c"}},
        {"after", {{"a", {"c"}, {}}, {"b", {}, {}}, {"c", {}, {}}}, {"b", "c", "a"}},
        {"before", {{"a", {}, {}}, {"z", {}, {"a"}}}, {"z", "a"}},
        {"chain through both kinds",
         {{"scenes", {}, {}}, {"physics", {"scenes"}, {}}, {"tweens", {}, {"scenes"}}, {"clock", {"physics"}, {}}},
         {"tweens", "scenes", "physics", "clock"}},
    };
    for (const Case& c : cases) {
        ResetRegistry registry;
        std::vector<std::string> ran;
        for (const auto& [name, after, before] : c.resets)
            registry.Add(name, [&ran, n = name] { ran.push_back(n); }, {after, before});
        EXPECT_TRUE(registry.problems().empty()) << c.label;
        EXPECT_EQ(registry.order(), c.order) << c.label;
        // order() only tells the plan; the names noted by the callbacks show that Run follows it
        // and calls each reset once.
        registry.Run();
        EXPECT_EQ(ran, c.order) << c.label;
    }
}

TEST(ResetRegistry, FaultsAreNamedAndNothingRuns) {
    struct Fault {
        const char* label;
        std::vector<std::tuple<std::string, std::vector<std::string>, std::vector<std::string>>> resets;
        std::string problem;
    };
    // Each row gives exactly one problem. In the cycle row, c is not part of the cycle and so
    // isn't named, but it must not run either.
    const std::vector<Fault> faults = {
        {"twice", {{"a", {}, {}}, {"a", {}, {}}}, "reset \"a\" is registered twice"},
        {"unknown", {{"a", {"typo"}, {}}}, "reset \"a\" is ordered against \"typo\", which is not registered"},
        {"cycle", {{"a", {"b"}, {}}, {"b", {"a"}, {}}, {"c", {}, {}}}, "resets ordered in a cycle: \"a\", \"b\""},
    };
    for (const Fault& f : faults) {
        ResetRegistry registry;
        int ran = 0;
        // Adding a faulty reset doesn't throw; the fault shows up in problems() and when Run is
        // called.
        for (const auto& [name, after, before] : f.resets) registry.Add(name, [&ran] { ++ran; }, {after, before});
        EXPECT_EQ(registry.problems(), std::vector<std::string>{f.problem}) << f.label;
        try {
            registry.Run();
            // Reached only if Run returned normally, which is itself a failure.
            ADD_FAILURE() << f.label << ": ran";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "engine resets: " + f.problem) << f.label;
        }
        EXPECT_EQ(ran, 0) << f.label;
    }
}

// A facility that only this binary has: static state with its reset registered the way every
// facility registers its own. Its reset notes whether the scenes were already torn down.
struct Tally {
    static inline int count = 0;
    static inline Ref<SceneObject> watched;
    // Gets one entry per reset, so its size also tells how many resets have run since it was
    // cleared.
    static inline std::vector<bool> watchedGoneAtReset;
};

// A namespace-scope object, so the reset registers itself during static initialisation. Running
// after "engine.scenes" is what lets it find the watched object already destroyed; in the opposite
// order it would note false.
const Resets::Registrar tallyReset{"tests.tally",
                                   [] {
                                       Tally::count = 0;
                                       Tally::watchedGoneAtReset.push_back(Tally::watched.Get() == nullptr);
                                   },
                                   {.after = {"engine.scenes"}}};

TEST(Resets, TheGlobalRegistryHasNoFaultsAndKeepsTheEngineOrder) {
    EXPECT_TRUE(Resets::registry().problems().empty());
    const std::vector<std::string> order = Resets::registry().order();
    // Gives the position of a name in the order. A missing name fails the test and yields the size
    // of the list, so the lambda still returns a valid number.
    const auto at = [&](const std::string& name) {
        const auto found = std::find(order.begin(), order.end(), name);
        EXPECT_NE(found, order.end()) << name;
        return found - order.begin();
    };
    EXPECT_LT(at("engine.routines"), at("engine.scenes"));
    EXPECT_LT(at("engine.tweens"), at("engine.scenes"));
    EXPECT_LT(at("engine.scenes"), at("engine.physics"));
    EXPECT_LT(at("engine.scenes"), at("tests.tally"));
}

// The two tests below run in this order in one process; the second sees the first's leftovers
// unless the test main reset them in between.
TEST(Resets, ATestLeavesStaticStateBehind) {
    Tally::count = 5;
    Tally::watched = SceneObject::Create("watched");
    // Drops entries from earlier resets, so the next test judges just those that ran after this
    // object was created.
    Tally::watchedGoneAtReset.clear();
}

TEST(Resets, TheNextTestStartsFreshWithoutResettingAnything) {
    EXPECT_EQ(Tally::count, 0);
    EXPECT_EQ(Tally::watched.Get(), nullptr);
    // Every reset since the first test ran after that test's object was destroyed.
    for (bool gone : Tally::watchedGoneAtReset) EXPECT_TRUE(gone);
}

TEST(Resets, ASimulationStartsFromEveryRegisteredReset) {
    Tally::count = 7;
    Tally::watched = SceneObject::Create("watched");
    Tally::watchedGoneAtReset.clear();
    {
        // Constructing the simulation must reset everything: the count goes from 7 to 0 and the
        // list, cleared just before, gets exactly one entry.
        Simulation sim;
        EXPECT_EQ(Tally::count, 0);
        EXPECT_EQ(Tally::watched.Get(), nullptr);
        EXPECT_EQ(Tally::watchedGoneAtReset, std::vector<bool>{true});
        // Dirties the state again, so the check after the scope can only pass through a reset at
        // destruction.
        Tally::count = 3;
    }
    EXPECT_EQ(Tally::count, 0) << "tear-down resets too";
}

}  // namespace
}  // namespace engine
