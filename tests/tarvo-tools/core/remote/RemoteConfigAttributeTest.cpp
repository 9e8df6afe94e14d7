/*
 * Checks attributes that tie a remote configuration key to a variable through a pointer and
 * overwrite that variable from served text, parsed by the variable's type. It also checks the
 * lists of live attributes and update hooks, which objects join when constructed and leave when
 * destroyed.
 */
#include "tarvo-tools/core/remote/RemoteConfigAttribute.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TarvoTools::RemoteConfigs::OnRemoteConfigsUpdatedAttribute;
using TarvoTools::RemoteConfigs::RemoteConfigAttribute;

TEST(RemoteConfigAttribute, ReadsServedTextByTheFieldsTypeAndKeepsTheValueWhenItDoesNotParse) {
    // The attributes below point at these variables, so the variables are declared first and
    // outlive them.
    int gap = 30;
    float idle = 30.0f;
    bool enabled = true;
    std::string name = "a";
    const RemoteConfigAttribute gapAttribute{"InterEvery", "Minimal time before interstitial", &gap};
    const RemoteConfigAttribute idleAttribute{"AutoAdsEvery", "", &idle};
    const RemoteConfigAttribute enabledAttribute{"AutoAds", "", &enabled};
    const RemoteConfigAttribute nameAttribute{"Name", "", &name};

    struct Case {
        const RemoteConfigAttribute& attribute;
        const char* text;
        bool parses;
        const char* valueAfter;
    };
    // The rows run in order on shared variables, so a rejected text must leave the value of the
    // last accepted row: gap stays at -7 after "4.5". 99999999999 is too large for a 32-bit int
    // and 1e39 for a float, whose limit is about 3.4e38. Numbers may have spaces around them,
    // while strings keep theirs.
    const Case cases[] = {
        {gapAttribute, "45", true, "45"},
        {gapAttribute, " -7 ", true, "-7"},
        {gapAttribute, "4.5", false, "-7"},
        {gapAttribute, "99999999999", false, "-7"},
        {gapAttribute, "", false, "-7"},
        {idleAttribute, "12.5", true, "12.5"},
        {idleAttribute, "1e1", true, "10"},
        {idleAttribute, "12,5", false, "10"},
        {idleAttribute, "nan", false, "10"},
        {idleAttribute, "-inf", false, "10"},
        {idleAttribute, "Infinity", false, "10"},
        {idleAttribute, "1e39", false, "10"},
        {enabledAttribute, "False", true, "False"},
        {enabledAttribute, "TRUE", true, "True"},
        {enabledAttribute, "1", false, "True"},
        {nameAttribute, " spaced ", true, " spaced "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.attribute.SetFromText(c.text), c.parses) << c.attribute.key() << " <- \"" << c.text << "\"";
        EXPECT_EQ(c.attribute.ValueText(), c.valueAfter) << c.attribute.key() << " <- \"" << c.text << "\"";
    }
    // Read from the variables themselves, to show that the parsed values reached them and not just
    // the attributes' text.
    EXPECT_EQ(gap, -7);
    EXPECT_FLOAT_EQ(idle, 10.0f);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(gapAttribute.typeName(), "Int");
    EXPECT_EQ(idleAttribute.typeName(), "Float");
    EXPECT_EQ(enabledAttribute.typeName(), "Bool");
}

TEST(RemoteConfigAttribute, EveryDeclarationIsListedInOrderUntilItGoesAway) {
    int first = 0, second = 0;
    const auto listed = [](const RemoteConfigAttribute& a) {
        // Held in a local so that both iterators come from the same list. An attribute that isn't
        // listed gives the list's size as its position.
        const auto all = RemoteConfigAttribute::All();
        return std::find(all.begin(), all.end(), &a) - all.begin();
    };
    // Counted relative to the start, because other attributes in the same program may be listed
    // too.
    const auto before = RemoteConfigAttribute::All().size();
    {
        const RemoteConfigAttribute a{"First", "", &first};
        const RemoteConfigAttribute b{"Second", "", &second};
        EXPECT_EQ(RemoteConfigAttribute::All().size(), before + 2);
        EXPECT_LT(listed(a), listed(b));
    }
    EXPECT_EQ(RemoteConfigAttribute::All().size(), before);

    // Static, so the hook's lambda can use it without a capture.
    static int calls = 0;
    {
        const OnRemoteConfigsUpdatedAttribute hook{[] { ++calls; }};
        for (const OnRemoteConfigsUpdatedAttribute* method : OnRemoteConfigsUpdatedAttribute::All()) method->Invoke();
    }
    EXPECT_EQ(calls, 1);
    // The hook was destroyed with its scope, so running the list again must leave the count at 1.
    for (const OnRemoteConfigsUpdatedAttribute* method : OnRemoteConfigsUpdatedAttribute::All()) method->Invoke();
    EXPECT_EQ(calls, 1) << "a hook that went away is not called";
}

}  // namespace
