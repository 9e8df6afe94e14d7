/*
 * Checks how a skin value reaches its subscribers, without any UI component involved. Subscribing
 * delivers the current value at once, and Set stores a new one and passes it on in the same call.
 * Handlers append to a shared list, so both the values and their order can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Simulation.h"
#include "engine/math/Color.h"
#include "tarvo-tools/menus/skins/SkinnableColor.h"
#include "tarvo-tools/menus/skins/SkinnableSprite.h"

namespace SkinTesting {
namespace {

using TarvoTools::Menus::Skins::SkinnableColor;
using TarvoTools::Menus::Skins::SkinnableSprite;

class SkinnableObjectTest : public ::testing::Test {
protected:
    engine::Simulation sim;
    std::unique_ptr<SkinnableSprite> skin = std::make_unique<SkinnableSprite>();
    std::vector<std::string> seen;
};

TEST_F(SkinnableObjectTest, ASubscriberGetsTheCurrentValueAtOnceThenEveryNewOne) {
    // Written straight to the field, so this value is there before anyone subscribes and no change
    // is announced.
    skin->value = "coin_gold";
    const SkinnableSprite::Handler handler([this](std::string sprite) { seen.push_back(sprite); });
    skin->Subscribe(handler);
    EXPECT_EQ(seen, std::vector<std::string>{"coin_gold"});
    skin->Set("coin_silver");
    EXPECT_EQ(skin->Value(), "coin_silver");
    EXPECT_EQ(seen, (std::vector<std::string>{"coin_gold", "coin_silver"}));
}

TEST_F(SkinnableObjectTest, AnUnsubscribedHandlerHearsNoMoreWhileOthersStill) {
    // Handlers are kept in named variables because unsubscribing takes the same handler that was
    // subscribed.
    const SkinnableSprite::Handler leaving([this](std::string sprite) { seen.push_back("leaving " + sprite); });
    const SkinnableSprite::Handler staying([this](std::string sprite) { seen.push_back("staying " + sprite); });
    skin->Subscribe(leaving);
    skin->Subscribe(staying);
    // Drops the value each handler received on subscribing, so only the later Set is left to
    // compare.
    seen.clear();
    skin->Unsubscibe(leaving);
    skin->Set("gem");
    EXPECT_EQ(seen, std::vector<std::string>{"staying gem"});
    EXPECT_EQ(skin->OnValueChanged.ListenerCount(), 1u);
}

TEST_F(SkinnableObjectTest, SetWithoutSubscribersOnlyStoresTheValue) {
    auto colour = std::make_unique<SkinnableColor>();
    // With no listener the call must still store the value, so a later subscriber would find it.
    colour->Set(engine::Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(colour->Value(), engine::Color(0.1f, 0.2f, 0.3f));
}

}  // namespace
}  // namespace SkinTesting
