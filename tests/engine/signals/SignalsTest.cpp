/*
 * Checks the hub that hands out one shared signal for each signal type. Tests fetch a signal by
 * its type, add listeners and dispatch through separate fetches, so a listener is heard only if
 * both fetches reach the same instance.
 */
#include <gtest/gtest.h>

#include "engine/signals/Signals.h"

namespace engine::testing {
namespace {

struct OnConvoyArrived : ASignal {};
struct OnConvoyLost : ASignal {};
struct OnScoreChange : ASignalT<int> {};

class SignalHub : public ::testing::Test {
protected:
};

TEST_F(SignalHub, EachSignalTypeHasOneSharedInstance) {
    EXPECT_EQ(&Signals::Get<OnConvoyArrived>(), &Signals::Get<OnConvoyArrived>());
    // The two signals have unrelated types, so their addresses are compared through the common
    // base.
    EXPECT_NE(static_cast<SignalBase*>(&Signals::Get<OnConvoyArrived>()),
              static_cast<SignalBase*>(&Signals::Get<OnConvoyLost>()));

    int arrivals = 0;
    Signals::Get<OnConvoyArrived>().AddListener([&arrivals] { ++arrivals; });
    Signals::Get<OnConvoyLost>().Dispatch();
    Signals::Get<OnConvoyArrived>().Dispatch();
    EXPECT_EQ(arrivals, 1);
}

TEST_F(SignalHub, SharedSignalCarriesItsArguments) {
    int score = 0;
    Signals::Get<OnScoreChange>().AddListener([&score](int value) { score += value; });
    Signals::Get<OnScoreChange>().Dispatch(100);
    Signals::Get<OnScoreChange>().Dispatch(20);
    EXPECT_EQ(score, 120);
}

TEST_F(SignalHub, ResetClearsEverySharedSignalButKeepsTheInstances) {
    // This reference is held across the reset: it must stay valid and still name the shared
    // instance, only without listeners.
    OnConvoyArrived& arrived = Signals::Get<OnConvoyArrived>();
    int calls = 0;
    arrived.AddListener([&calls] { ++calls; });
    Signals::Get<OnScoreChange>().AddListener([&calls](int) { ++calls; });

    Signals::Reset();
    EXPECT_EQ(&Signals::Get<OnConvoyArrived>(), &arrived);
    arrived.Dispatch();
    Signals::Get<OnScoreChange>().Dispatch(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(arrived.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
