/*
 * Checks what loading an asset or template by name answers: the cached object, silently nothing
 * when a resource is absent, or nothing plus a logged error when the name or content is at fault.
 * The faulty cases form a table in which a row may write one file, makes one call and gives the
 * error text to look for. The remaining tests use the content fixture directly and write the files
 * they need before loading.
 */
#include <functional>

#include "ContentTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"

namespace engine::contenttest {
namespace {

using ResourceLoading = ContentTest;

TEST_F(ResourceLoading, IsCachedByNameForTheRun) {
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning", "lives": 2})");
    Tuning* first = Resources::Load<Tuning>("GameSettings");
    ASSERT_NE(first, nullptr);
    first->lives = 99;
    // The file now says 5 while the loaded object says 99. Reading the file again would show up
    // either as another pointer or as the value 5.
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning", "lives": 5})");
    EXPECT_EQ(Resources::Load<Tuning>("GameSettings"), first);
    EXPECT_EQ(Resources::LoadAsset("GameSettings"), first);
    EXPECT_EQ(first->lives, 99);
}

TEST_F(ResourceLoading, AMissingResourceIsEmptyWithoutAWord) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Tuning>("Nowhere"), nullptr);
    // A missing resource is an ordinary answer here and logs nothing, whereas Templates::Load
    // reports a missing path, as the MissingTemplatePath row shows.
    EXPECT_FALSE(Resources::LoadTemplate("Nowhere"));
    EXPECT_TRUE(log.entries().empty());
}

/// A resource call that fails and the error it must log.
struct ResourceFailure {
    // Becomes the last part of the test's name, so it must be unique among the rows and consist of
    // letters, digits or underscores.
    const char* name;
    // An empty string means that the row needs no file. It must not be null, because the test
    // reads its first character.
    const char* file;
    const char* text;
    std::function<bool()> load;  ///< true when the call answered empty
    const char* error;
};

// GoogleTest finds this operator through the parameter's namespace and prints the row's name;
// without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ResourceFailure& c) { return out << c.name; }

class ResourceFailures : public ContentTest, public ::testing::WithParamInterface<ResourceFailure> {};

TEST_P(ResourceFailures, AnswerEmptyAndLogWhy) {
    const ResourceFailure& c = GetParam();
    // The file is written before the capture starts, so the log holds what the load itself
    // reported.
    if (*c.file) Write(c.file, c.text);
    LogCapture log;
    EXPECT_TRUE(c.load());
    // The expected text may be just a part of the message: the Malformed row ends where the
    // parser's own explanation begins. The empty check keeps the failure output from reading a
    // first entry that does not exist.
    EXPECT_TRUE(log.Contains(c.error)) << ::testing::PrintToString(log.entries().empty() ? "" : log.entries()[0].message);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// The load functions compare with nullptr for assets and negate the reference for templates, so
// both kinds reduce to one bool. In SelfReference, loading "Loop" needs "Loop" again for its
// `fallback`, and this must end in an error and not in endless recursion. In WrongType the file is
// well formed, but the requested type does not match. The last argument turns each row's name into
// its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceFailures,
    ::testing::Values(
        ResourceFailure{"Malformed", "resources/Broken.asset.json", R"({"type": )",
                        [] { return Resources::Load<Tuning>("Broken") == nullptr; },
                        "assets/resources/Broken.asset.json: malformed JSON: "},
        ResourceFailure{"BadField", "resources/Broken.asset.json", R"({"type": "engine::contenttest::Tuning", "lives": "x"})",
                        [] { return Resources::Load<Tuning>("Broken") == nullptr; },
                        "assets/resources/Broken.asset.json: Tuning.lives: expected a whole number, got \"x\""},
        ResourceFailure{"UnknownType", "resources/Broken.asset.json", R"({"type": "Games::Nope"})",
                        [] { return Resources::Load<Tuning>("Broken") == nullptr; },
                        "assets/resources/Broken.asset.json: unknown asset type \"Games::Nope\""},
        ResourceFailure{"WrongType", "resources/Other.asset.json", R"({"type": "engine::contenttest::OtherAsset"})",
                        [] { return Resources::Load<Tuning>("Other") == nullptr; },
                        "resource \"Other\" is a engine::contenttest::OtherAsset, not a engine::contenttest::Tuning"},
        ResourceFailure{"SelfReference", "resources/Loop.asset.json",
                        R"({"type": "engine::contenttest::Tuning", "fallback": {"asset": "Loop"}})",
                        [] { return Resources::Load<Tuning>("Loop") == nullptr; },
                        "Tuning.fallback: resource \"Loop\" refers back to itself"},
        ResourceFailure{"NameLeavesTheFolder", "", "", [] { return Resources::Load<Tuning>("../secret") == nullptr; },
                        "resource name \"../secret\" leaves its folder"},
        ResourceFailure{"AbsoluteName", "", "", [] { return Resources::Load<Tuning>("/etc/passwd") == nullptr; },
                        "resource name \"/etc/passwd\" is an absolute path"},
        ResourceFailure{"MissingTemplatePath", "", "", [] { return !Templates::Load("track/none"); },
                        "Templates.Load: no template \"track/none\""},
        ResourceFailure{"TemplatePathLeavesTheFolder", "", "", [] { return !Templates::Load("../scenes/Main"); },
                        "template path \"../scenes/Main\" leaves its folder"},
        ResourceFailure{"TemplateNotAnObject", "templates/list.template.json", "[]",
                        [] { return !Templates::Load("list"); },
                        "assets/templates/list.template.json: a template file holds one object entry"}),
    [](const ::testing::TestParamInfo<ResourceFailure>& tested) { return std::string(tested.param.name); });

TEST_F(ResourceLoading, ResourceTemplatesComeFromTheResourcesFolder) {
    Write("resources/Debug/DebugInterstitial.template.json", R"({"name": "Interstitial"})");
    // The name may contain subfolders and leaves out the ".template.json" ending, which the file
    // label shows again.
    const TemplateRef found = Resources::LoadTemplate("Debug/DebugInterstitial");
    ASSERT_TRUE(found);
    EXPECT_EQ(found, Resources::LoadTemplate("Debug/DebugInterstitial"));
    EXPECT_EQ(found->fileLabel(), "assets/resources/Debug/DebugInterstitial.template.json");
    // The two loaders search separate folders, so a template under resources/ is not found through
    // Templates.
    EXPECT_FALSE(Templates::Load("Debug/DebugInterstitial"));
}

TEST_F(ResourceLoading, NothingLoadsOnceTheFolderIsClosed) {
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning"})");
    // The asset exists on disk but has not been loaded yet. After the shutdown the answer is empty
    // with a logged error, unlike the silent answer for a missing name.
    Content::Shutdown();
    LogCapture log;
    EXPECT_EQ(Resources::Load<Tuning>("GameSettings"), nullptr);
    EXPECT_TRUE(log.Contains("no assets folder is open"));
}

}  // namespace
}  // namespace engine::contenttest
