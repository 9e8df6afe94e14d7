// The main of every test binary: each test starts and ends on a fresh process-wide state, because
// every registered reset of engine::Resets runs around it. A test never resets a facility by hand.
#include <gtest/gtest.h>

#include "engine/core/Resets.h"

namespace {

class ResetsAroundTests : public testing::EmptyTestEventListener {
    // Before the fixture is built and after it is gone.
    void OnTestStart(const testing::TestInfo&) override { engine::Resets::RunAll(); }
    void OnTestEnd(const testing::TestInfo&) override { engine::Resets::RunAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetsAroundTests);
    return RUN_ALL_TESTS();
}
