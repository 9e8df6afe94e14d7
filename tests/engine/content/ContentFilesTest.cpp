/*
 * Tests the ContentFiles helpers that work on content JSON as files, without loading a scene. One
 * test looks up the asset a template's root component names; the other writes an asset, checks its
 * exact bytes and reads text fields back. Both use the temporary assets folder from ContentTest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentFiles.h"
#include "engine/core/FileSystem.h"
#include "ContentTestSupport.h"

namespace engine::contenttest {
namespace {

class ContentFilesTest : public ContentTest {
protected:
    /// The asset `RootComponentAsset` finds for the surface's `navMeshData` in `text`, or "error: …".
    std::string AssetOf(std::string_view text) {
        // Each call overwrites the same file, so cases do not see each other's text.
        Write("templates/t.template.json", text);
        std::string asset, error;
        // False means the file could not be parsed. Finding no asset is a success with an empty
        // string.
        if (!ContentFiles::RootComponentAsset(root() / "templates/t.template.json", "engine::NavMeshSurface",
                                              "navMeshData", asset, error))
            return "error: " + error;
        return asset;
    }
};

TEST_F(ContentFilesTest, FindsTheAssetTheRootComponentNamesAndNothingElse) {
    struct Case {
        const char* text;
        const char* asset;
    };
    // Balanced brackets, so depth is the one fault: 1000 levels against a limit of 512. The string
    // needs a name because the table keeps a pointer into it.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    const Case cases[] = {
        {R"({"components": [{"type": "engine::NavMeshSurface", "navMeshData": {"asset": "navmesh/A"}}]})", "navmesh/A"},
        // The first surface that names one, past one that does not and past other components.
        {R"({"components": [{"type": "engine::Transform", "navMeshData": {"asset": "x"}},
                            {"type": "engine::NavMeshSurface"},
                            {"type": "engine::NavMeshSurface", "navMeshData": {"asset": "navmesh/B"}}]})", "navmesh/B"},
        {R"({"components": [{"type": "engine::NavMeshSurface", "navMeshData": {"asset": 3}}]})", ""},
        {R"({"components": {"type": "engine::NavMeshSurface"}})", ""},
        {R"([1, 2])", ""},
        {R"({"components": [)",
         "error: not JSON (parse error at line 1, column 17: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal)"},
        {deep.c_str(), "error: not JSON (arrays and objects nested deeper than 512 levels)"},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetOf(c.text), c.asset) << c.text;
    // Starts non-empty to prove the call clears it. A missing file counts as success without an
    // asset.
    std::string asset = "stale", error;
    EXPECT_TRUE(ContentFiles::RootComponentAsset(root() / "missing.template.json", "engine::NavMeshSurface",
                                                 "navMeshData", asset, error));
    EXPECT_EQ(asset, "");
}

TEST_F(ContentFilesTest, WritesAssetsInTheContentLayoutAndReadsTheirTextFieldsBack) {
    const auto file = root() / "resources/navmesh/A.asset.json";
    // WriteAsset is given a path directly, so the folder that Write would have created is made
    // here.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(ContentFiles::WriteAsset(file, "engine::NavMeshData", {{"data", "AAEC"}}), "");
    // Pins the layout byte for byte: keys in alphabetical order, two-space indent and a final
    // newline.
    EXPECT_EQ(FileSystem::ReadAll(file).value_or(""), "{\n  \"data\": \"AAEC\",\n  \"type\": \"engine::NavMeshData\"\n}\n");
    EXPECT_EQ(ContentFiles::AssetText(file, "data"), "AAEC");
    EXPECT_EQ(ContentFiles::AssetText(file, "missing"), std::nullopt);

    // A number is not converted to text; it gives nullopt, as do the broken and absent files
    // below.
    Write("resources/bad.asset.json", R"({"type": "engine::NavMeshData", "data": 5})");
    EXPECT_EQ(ContentFiles::AssetText(root() / "resources/bad.asset.json", "data"), std::nullopt);
    Write("resources/broken.asset.json", R"({"data": )");
    EXPECT_EQ(ContentFiles::AssetText(root() / "resources/broken.asset.json", "data"), std::nullopt);
    EXPECT_EQ(ContentFiles::AssetText(root() / "resources/none.asset.json", "data"), std::nullopt);
}

}  // namespace
}  // namespace engine::contenttest
