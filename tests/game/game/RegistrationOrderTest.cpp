#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

namespace Games::testing {
namespace {

// Self-registered entries are listed in the order the program's static constructors run, which the
// link order decides: lower layers must come first, as the remote settings' log lines, analytics
// events and integration-check panel show them in that order.
TEST(RegistrationOrder, RemoteSettingsOfTheFrameworksComeBeforeThoseOfTheGame) {
    std::vector<std::string> keys;
    for (const TarvoTools::RemoteConfigs::RemoteConfigAttribute* field :
         TarvoTools::RemoteConfigs::RemoteConfigAttribute::All())
        keys.push_back(field->key());
    const auto at = [&](const std::string& key) {
        const auto found = std::find(keys.begin(), keys.end(), key);
        EXPECT_NE(found, keys.end()) << key << " is not registered";
        return found - keys.begin();
    };
    // Publisher framework (quill-manager) before the game's folders (game, gameplay-utils).
    EXPECT_LT(at("InterEvery"), at("Difficulty"));
    EXPECT_LT(at("AutoAdsForce"), at("Difficulty"));
    EXPECT_LT(at("InterEvery"), at("Vibrate"));
}

}  // namespace
}  // namespace Games::testing
