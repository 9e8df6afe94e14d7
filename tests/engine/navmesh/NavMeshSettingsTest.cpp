/*
 * Checks how area names turn into area indices and which faults a settings object reports. The
 * name tests mostly ask NavMesh's static lookup, whose answer depends on the process-wide Content
 * state, so each sets that state before asking. The fault tests need no content: they take a
 * default NavMeshSettings, spoil one field and expect exactly one matching problem.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/content/Content.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshSettings.h"

using namespace engine;

namespace {

TEST(NavMeshAreas, BuiltInAreasApplyWithoutContent) {
    // Drops content that an earlier test may have left loaded; otherwise project settings could
    // add names to the built-in ones.
    Content::Shutdown();
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("NavMeshGround"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);  // names are exact
}

TEST(NavMeshAreas, TheProjectSettingsNameTheGameGround) {
    const char* assets = std::getenv("CONVOY_ASSETS");
    // Stops the test when the variable is unset, because the pointer is used as the content root
    // next.
    ASSERT_NE(assets, nullptr);
    Content::Initialise(assets);
    const NavMeshSettings& settings = NavMeshSettings::Current();
    EXPECT_TRUE(settings.Problems().empty());
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("NavMeshGround"), 3);
    Content::Shutdown();
}

TEST(NavMeshAreas, AreasBeyondTheMaskAreNotFound) {
    NavMeshSettings settings;
    // The list may be longer than a 32-bit mask has bits. Index 31 is the last one a name can
    // resolve to; 35 exists in the list, yet its name gives -1.
    settings.areas.resize(40);
    settings.areas[31] = "Last";
    settings.areas[35] = "Beyond";
    EXPECT_EQ(settings.AreaIndex("Last"), 31);
    EXPECT_EQ(settings.AreaIndex("Beyond"), -1);
}

TEST(NavMeshSettingsProblems, EachFaultIsNamed) {
    struct Case {
        const char* expected;
        void (*spoil)(NavMeshSettings&);
    };
    const Case cases[] = {
        {"areas: 33 areas, at most 32", [](NavMeshSettings& s) {
             // Grows the list to 33 from whatever length the defaults have. The counter keeps the
             // names distinct, so no duplicate-name problem joins the expected one.
             for (int i = 0; s.areas.size() < 33; ++i) s.areas.push_back("Extra " + std::to_string(i));
         }},
        {"areas[1]: empty name", [](NavMeshSettings& s) { s.areas[1].clear(); }},
        {"areas[2]: \"Walkable\" is named twice", [](NavMeshSettings& s) { s.areas[2] = "Walkable"; }},
        {"voxelSize: must be above 0, is 0", [](NavMeshSettings& s) { s.voxelSize = 0; }},
        {"agentHeight: must be above 0", [](NavMeshSettings& s) { s.agentHeight = -2; }},
        {"agentRadius: must not be below 0", [](NavMeshSettings& s) { s.agentRadius = -0.1f; }},
        {"agentSlope: must be in [0, 90)", [](NavMeshSettings& s) { s.agentSlope = 90; }},
    };
    // The defaults must report nothing, or the count of one below would include problems the case
    // did not cause.
    EXPECT_TRUE(NavMeshSettings().Problems().empty());
    for (const Case& c : cases) {
        NavMeshSettings settings;
        c.spoil(settings);
        const auto problems = settings.Problems();
        // Asserted because problems[0] is read next. The text is matched as a substring, so a
        // message may say more than the case lists.
        ASSERT_EQ(problems.size(), 1u) << c.expected;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

}  // namespace
