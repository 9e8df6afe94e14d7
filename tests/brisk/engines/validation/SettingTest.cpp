/*
 * Checks how the shared Setting is chosen and how bad capacities are reported. Share installs an
 * object the caller still owns and Shared then returns that same address; destroying the object,
 * or sharing null, brings the built-in defaults back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "brisk/engines/validation/Setting.h"

namespace {

using BriskEngines::Setting;

TEST(SettingTest, SharedInstanceFallsBackToDefaultsWhenReleased) {
    const Setting& builtIn = Setting::Shared();
    EXPECT_EQ(builtIn.ClockName(), "BriskEngine");
    EXPECT_EQ(builtIn.CollisionMax(), 32);
    EXPECT_EQ(builtIn.RaycastHitMax(), 32);
    EXPECT_FLOAT_EQ(builtIn.SearchProbingBackstepDistance(), 0.002f);
    EXPECT_FLOAT_EQ(builtIn.CollisionOffsetNormal(), 0.0001f);
    EXPECT_FLOAT_EQ(builtIn.CollisionOffsetExtra(), 0.001f);
    EXPECT_EQ(builtIn.DefaultValidateIteration(), 6);

    auto engineSetting = std::make_unique<Setting>();
    Setting::Share(engineSetting.get());
    EXPECT_EQ(&Setting::Shared(), engineSetting.get());

    engineSetting.reset();  // the engine's asset goes away without unsharing it
    EXPECT_EQ(&Setting::Shared(), &builtIn);

    // The second way back: here the shared object is still alive when null replaces it.
    auto another = std::make_unique<Setting>();
    Setting::Share(another.get());
    Setting::Share(nullptr);
    EXPECT_EQ(&Setting::Shared(), &builtIn);
}

TEST(SettingTest, NegativeCapacitiesAreProblems) {
    Setting setting;
    EXPECT_TRUE(setting.Problems().empty());
    setting.collisionMax = -1;
    setting.raycastHitMax = -4;
    // The size is asserted before indexing, since a shorter list would be read out of range. The
    // entries come in a fixed order, collisionMax first.
    const auto problems = setting.Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("collisionMax is -1"), std::string::npos);
    EXPECT_NE(problems[1].find("raycastHitMax is -4"), std::string::npos);
}

}  // namespace
