/*
 * Runs the content validator over small folders and compares its file count and messages with what
 * was written there. It also checks that validating wakes no component and leaves no object in the
 * persistent scene. Results can include faults of the type registrations, so the tests pass them
 * through FileProblems first, and a separate test covers the registrations.
 */
#include <algorithm>

#include "ContentTestSupport.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/TypeRegistry.h"

namespace engine::contenttest {
namespace {

class Validating : public ContentTest {
protected:
    /// The problems about files, leaving out faults of the type registrations in this binary.
    static std::vector<std::string> FileProblems(const ContentValidation& result) {
        std::vector<std::string> files;
        // Searching backwards from position 0 can match at the very start only, so this keeps the
        // messages that do not begin with the prefix.
        std::copy_if(result.problems.begin(), result.problems.end(), std::back_inserter(files),
                     [](const std::string& p) { return p.rfind("type registry: ", 0) != 0; });
        return files;
    }
};

TEST_F(Validating, ListsEveryProblemOfEveryFileOnceWithoutWakingAnything) {
    Write("scenes/Main.scene.json", R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds",
        "tuning": {"asset": "GameSettings"}, "spawn": {"template": "car"}}]}])");
    // The position is far outside the allowed range, and its message ends in "clamped". The
    // reference "spl" matches no id, and "B" uses the same broken asset as Main.
    Write("scenes/Level_03.scene.json", R"([{"name": "Track", "transform": {"position": [0, 0, 2147483647]}, "components": [{"type": "engine::contenttest::Chunk",
        "spline": {"ref": "spl"}}]}, {"name": "B", "components": [{"type": "engine::contenttest::Kinds",
        "tuning": {"asset": "GameSettings"}}]}])");
    Write("scenes/levels/Nested.scene.json", "[]");
    Write("templates/car.template.json", R"({"name": "Car", "components": [{"type": "Games::Wheel"}]})");
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning", "lives": "three"})");
    Write("resources/Menu.template.json", R"({"name": "Menu", "layer": 77})");
    // Seven files are written but six are counted, because this one has no content ending.
    Write("resources/notes.txt", "not content");
    const std::size_t rootsBefore = SceneManager::persistentScene()->rootCount();

    const ContentValidation result = ValidateContent(root());

    EXPECT_EQ(result.filesChecked, 6u);
    // The comparison includes the order. Level_03 comes before Main, and the fault inside
    // GameSettings appears where that asset is first needed, between two messages of Level_03. It
    // is not repeated for Main or for the asset's own file; each user just gets "is broken". The
    // misplaced scene counts as checked although it holds an empty list.
    EXPECT_EQ(FileProblems(result), (std::vector<std::string>{
        "assets/scenes/Level_03.scene.json: Track \u203A Transform.position: expected a value within -100000..100000, got 2.14748e+09; clamped",
        "assets/scenes/Level_03.scene.json: Track \u203A Chunk.spline: no object with id \"spl\"",
        "assets/resources/GameSettings.asset.json: Tuning.lives: expected a whole number, got \"three\"",
        "assets/scenes/Level_03.scene.json: B \u203A Kinds.tuning: resource \"GameSettings\" is broken",
        "assets/scenes/Main.scene.json: a \u203A Kinds.tuning: resource \"GameSettings\" is broken",
        "assets/scenes/levels/Nested.scene.json: scenes are loaded by plain name, so a scene file must sit directly in scenes/",
        "assets/templates/car.template.json: Car \u203A components[0]: unknown component type \"Games::Wheel\"",
        "assets/resources/Menu.template.json: Menu \u203A layer: expected a layer 0..31, got 77",
    }));
    EXPECT_EQ(Awakened().count, 0);
    EXPECT_EQ(SceneManager::persistentScene()->rootCount(), rootsBefore);
}

TEST_F(Validating, ACleanFolderHasNoProblems) {
    // The object refers to itself through "a", which is valid because it carries a Target
    // component of its own.
    Write("scenes/Main.scene.json", R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds",
        "spawn": {"template": "car"}, "target": {"ref": "a"}}, {"type": "engine::contenttest::Target"}]}])");
    Write("templates/car.template.json", R"({"name": "Car"})");
    // No other file refers to this asset, yet it is checked and makes the count three.
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning"})");
    const ContentValidation result = ValidateContent(root());
    EXPECT_EQ(result.filesChecked, 3u);
    EXPECT_TRUE(FileProblems(result).empty()) << ::testing::PrintToString(result.problems);
    EXPECT_EQ(Awakened().count, 0);
}

TEST_F(Validating, AMissingFolderIsAProblem) {
    const ContentValidation result = ValidateContent(root() / "nowhere");
    EXPECT_EQ(result.filesChecked, 0u);
    // A missing folder must not pass as an empty one: no file is checked, but one problem is
    // reported.
    ASSERT_EQ(FileProblems(result).size(), 1u);
    EXPECT_NE(FileProblems(result)[0].find("no such content folder"), std::string::npos);
}

TEST_F(Validating, TheTypeRegistrationsOfThisBinaryAreSound) {
    // Covers the messages that FileProblems leaves out; comparing with an empty list makes a
    // failure print them.
    EXPECT_EQ(TypeRegistry::Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine::contenttest
