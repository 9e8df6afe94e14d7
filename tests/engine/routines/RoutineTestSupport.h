#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine::testing {

/// An isolated scheduler whose error messages are collected, driven frame by frame.
class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        scheduler.SetErrorSink([this](std::string_view message) { errors.emplace_back(message); });
    }

    /// Runs `count` frames of `unscaledDelta` at `timeScale`; `frame` counts the frames run so far.
    void Frames(int count, double unscaledDelta = 1.0 / 60, double timeScale = 1) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            scheduler.Tick(unscaledDelta * timeScale, unscaledDelta);
        }
    }

    std::vector<std::string> errors;
    int frame = 0;
    RoutineScheduler scheduler;
};

/// Tells whether a routine's frame still exists: the routine holds the token, the test watches it.
class FrameWatch {
public:
    std::shared_ptr<int> Token() { return std::move(token_); }
    bool FrameAlive() const { return !watched_.expired(); }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::weak_ptr<int> watched_ = token_;
};

/// Counts its steps, one per frame; ends in the step that brings the count to `lastStep`.
inline Routine CountSteps(int& steps, [[maybe_unused]] std::shared_ptr<int> token = {},
                          int lastStep = INT_MAX) {
    for (;;) {
        ++steps;
        if (steps >= lastStep) co_return;
        co_await NextFrame{};
    }
}

/// Records the frame at which `wait` let it through.
template <class Wait>
Routine RecordResume(Wait wait, const int& frame, int& resumedAt) {
    co_await wait;
    resumedAt = frame;
}

/// Waits on a predicate that never holds.
inline Routine AwaitForever([[maybe_unused]] std::shared_ptr<int> token = {}) {
    co_await WaitUntil{[] { return false; }};
}

/// Awaits, nested, a routine that waits forever; each frame holds its own token.
inline Routine AwaitNested([[maybe_unused]] std::shared_ptr<int> outerToken = {},
                           std::shared_ptr<int> innerToken = {}) {
    co_await AwaitForever(std::move(innerToken));
}

}  // namespace engine::testing
