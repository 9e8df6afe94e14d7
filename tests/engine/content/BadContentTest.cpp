/*
 * Feeds broken scene and asset JSON to the content loader and pins the wording of the problems
 * that come back. One parameterised test runs a table of bad scenes through Load, compares the
 * first problem and checks that the scene stayed empty. The tests after it cover several problems
 * in one file, failures that SceneManager logs instead of returning, refused scene names, nesting
 * depth and references inside assets. They share the temporary assets folder that ContentTest
 * opens, and write any file they need before the load.
 */
#include "ContentTestSupport.h"
#include "engine/content/Resources.h"

namespace engine::contenttest {
namespace {

// Load takes the scene text directly, so this path is just a label and no such file has to exist.
// The expected messages repeat it letter for letter, so both must change together.
constexpr const char* kLabel = "assets/scenes/Level_03.scene.json";

/// Broken scene content and the first problem it must be reported with.
struct BadContent {
    // Becomes the suffix of the generated test name, so it must be unique in the table and use
    // nothing but letters, digits and underscores.
    const char* name;
    const char* scene;
    const char* expected;
    bool exact = true;  ///< false: `expected` is the start of the message
};

// GoogleTest prints a parameter through this operator; without it a failing case would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadContent& c) { return out << c.name; }

class BadContentIsReported : public ContentTest, public ::testing::WithParamInterface<BadContent> {
protected:
    void SetUp() override {
        // Comes first because it creates the assets folder that Write puts files into.
        ContentTest::SetUp();
        // The template holds an instance of itself. TemplateContainingItself reaches it through a
        // scene entry, and the problem then names this file and the path Loop/inner, where the
        // cycle closes, instead of the scene label.
        Write("templates/loop.template.json", R"({"name": "Loop", "children": [{"id": "inner", "template": "loop"}]})");
    }
};

TEST_P(BadContentIsReported, WithFileObjectPathAndFieldAndNothingLeftBehind) {
    const BadContent& c = GetParam();
    const std::vector<std::string> problems = Load(c.scene, kLabel);
    // Stops the test here, as front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    // MalformedJson alone turns this off: its expected text ends at the position, column 11, where
    // the brace stands in place of a value. The parser's own explanation after that is left
    // unchecked.
    if (c.exact)
        EXPECT_EQ(problems.front(), c.expected);
    else
        EXPECT_EQ(problems.front().rfind(c.expected, 0), 0u) << problems.front();
    // Holds even when part of the file was good: in NotAnEntry the first entry is a proper object
    // and the second is 3, yet no root may stay.
    EXPECT_EQ(scene_->rootCount(), 0u);
    // SetUp resets this record for each case, so zero speaks for this load alone.
    EXPECT_EQ(Awakened().count, 0);
}

// A message reads file, object path, separator, then the field and the reason. The path joins
// names with slashes and uses the id for an object without a name, as in "t" or Loop/inner; an
// entry that is no object shows its index, as [1]. A component whose type cannot be used appears
// as components[0], otherwise by its short type name, as Kinds.speed. UnknownFieldBesideReadOnes
// puts the bad key between two good ones, so fields that read well must not hide it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentIsReported,
    ::testing::Values(
        BadContent{"MalformedJson", R"([{"name": })",
                   "assets/scenes/Level_03.scene.json: malformed JSON: parse error at line 1, column 11", false},
        BadContent{"NotAList", R"({"name": "Track"})",
                   "assets/scenes/Level_03.scene.json: a scene file holds a list of root object entries"},
        BadContent{"NotAnEntry", R"([{"name": "A"}, 3])",
                   "assets/scenes/Level_03.scene.json: [1]: expected an object entry, got 3"},
        BadContent{"MissingId",
                   R"([{"name": "Track", "children": [{"name": "Chunk 2",
                       "components": [{"type": "engine::contenttest::Chunk", "spline": {"ref": "spl"}}]}]}])",
                   "assets/scenes/Level_03.scene.json: Track/Chunk 2 \u203A Chunk.spline: no object with id \"spl\""},
        BadContent{"UnknownComponentType", R"([{"name": "A", "components": [{"type": "Games::Nope"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A components[0]: unknown component type \"Games::Nope\""},
        BadContent{"ComponentWithoutType", R"([{"name": "A", "components": [{"speed": 1}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A components[0]: expected a component {\"type\": \"<Type>\", …fields…}"},
        BadContent{"AssetTypeAsComponent", R"([{"name": "A", "components": [{"type": "engine::contenttest::Tuning"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A components[0]: engine::contenttest::Tuning is not a component type"},
        BadContent{"TransformAsComponent", R"([{"name": "A", "components": [{"type": "engine::Transform"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A components[0]: the transform is the object's \"transform\" entry, not a component"},
        BadContent{"WrongKind", R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "speed": "fast"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.speed: expected a number, got \"fast\""},
        BadContent{"UnknownField", R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "sped": 1}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.sped: engine::contenttest::Kinds has no such field"},
        BadContent{"UnknownFieldBesideReadOnes",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "speed": 1, "sped": 1, "count": 2}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.sped: engine::contenttest::Kinds has no such field"},
        BadContent{"UnknownFieldOfAStruct",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "path": [{"wait": 1, "type": 2}]}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.path[0].type: engine::contenttest::Waypoint has no such field"},
        BadContent{"NestedWrongKind",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "path": [{}, {"wait": true}]}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.path[1].wait: expected a number, got true"},
        BadContent{"UnknownEnumName",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "mode": "Sometimes"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.mode: expected one of Once, Loop, PingPong, got \"Sometimes\""},
        BadContent{"IntegerOutOfRange", R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "small": 256}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.small: 256 is out of range (0..255)"},
        BadContent{"FractionForAnInteger", R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "count": 1.5}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.count: expected a whole number, got 1.5"},
        BadContent{"VectorOfTheWrongSize", R"([{"name": "A", "transform": {"position": [1, 2]}}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Transform.position: expected [x, y, z], got a list"},
        BadContent{"BadColour", R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "tint": "red"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.tint: expected a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a], got \"red\""},
        BadContent{"MissingAsset",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "tuning": {"asset": "Nope"}}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.tuning: no resource \"Nope\""},
        BadContent{"MissingTemplateField",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "spawn": {"template": "nope"}}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.spawn: no template \"nope\""},
        BadContent{"MissingTemplateInstance", R"([{"id": "t", "template": "track/none"}])",
                   "assets/scenes/Level_03.scene.json: t \u203A template: no template \"track/none\""},
        BadContent{"TemplateInstanceLeavesItsFolder", R"([{"id": "t", "template": "../scenes/Level_03"}])",
                   "assets/scenes/Level_03.scene.json: t \u203A template: template path \"../scenes/Level_03\" leaves its folder or has an empty part"},
        BadContent{"TemplateContainingItself", R"([{"id": "t", "template": "loop"}])",
                   "assets/templates/loop.template.json: Loop/inner \u203A template: template \"loop\" contains itself"},
        BadContent{"ComponentMissingOnTheTarget",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds",
                        "target": {"ref": "b", "component": "engine::contenttest::Target"}}]}, {"id": "b"}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.target: object \"b\" has no engine::contenttest::Target"},
        BadContent{"ComponentOfTheWrongType",
                   R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds",
                        "target": {"ref": "a", "component": "engine::contenttest::Kinds"}}]}])",
                   "assets/scenes/Level_03.scene.json: a \u203A Kinds.target: engine::contenttest::Kinds is not a engine::contenttest::Target"},
        BadContent{"ReferenceWithoutId",
                   R"([{"name": "A", "components": [{"type": "engine::contenttest::Kinds", "object": "b"}]}])",
                   "assets/scenes/Level_03.scene.json: A \u203A Kinds.object: expected {\"ref\": \"<id>\"}, got \"b\""},
        BadContent{"DuplicateId", R"([{"id": "x"}, {"id": "x"}])",
                   "assets/scenes/Level_03.scene.json: x \u203A id: duplicate id \"x\""},
        BadContent{"LayerOutOfRange", R"([{"name": "A", "layer": 40}])",
                   "assets/scenes/Level_03.scene.json: A \u203A layer: expected a layer 0..31, got 40"},
        BadContent{"UnknownObjectKey", R"([{"name": "A", "colour": 1}])",
                   "assets/scenes/Level_03.scene.json: A \u203A colour: not a key of an object entry"},
        BadContent{"BothTransforms", R"([{"name": "A", "transform": {}, "rectTransform": {}}])",
                   "assets/scenes/Level_03.scene.json: A \u203A rectTransform: an object has a \"transform\" or a \"rectTransform\", not both"},
        BadContent{"ChildrenNotAList", R"([{"name": "A", "children": {"name": "B"}}])",
                   "assets/scenes/Level_03.scene.json: A \u203A children: expected a list of object entries, got an object"}),
    [](const ::testing::TestParamInfo<BadContent>& tested) { return std::string(tested.param.name); });

using BadScenes = ContentTest;

TEST_F(BadScenes, EveryProblemOfAFileIsCollected) {
    const std::vector<std::string> problems = Load(R"([
        {"name": "A", "layer": -1, "components": [{"type": "engine::contenttest::Kinds", "flag": 1, "object": {"ref": "z"}}]},
        {"name": "B", "components": [{"type": "Games::Nope"}]}
    ])", kLabel);
    // Order counts as well as content. The layer and component type problems of both objects come
    // before the field problems, so B's unknown type stands ahead of A's flag and reference
    // although A is written first.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "assets/scenes/Level_03.scene.json: A \u203A layer: expected a layer 0..31, got -1",
                            "assets/scenes/Level_03.scene.json: B \u203A components[0]: unknown component type \"Games::Nope\"",
                            "assets/scenes/Level_03.scene.json: A \u203A Kinds.flag: expected true or false, got 1",
                            "assets/scenes/Level_03.scene.json: A \u203A Kinds.object: no object with id \"z\"",
                        }));
}

TEST_F(BadScenes, AFailedSceneLoadIsReportedBySceneManagerAndLeavesNoScene) {
    // This time the scene must be on disk, because LoadScene gets a bare name and finds the file
    // under scenes itself. The entry has two faults, the layer and the unknown key.
    Write("scenes/Level_03.scene.json", R"([{"name": "A", "layer": 99, "colour": 1}])");
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Level_03", true), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Level_03"), nullptr);
    // Just the first problem is quoted and the rest are counted. The unknown key is reported ahead
    // of the layer, although the layer stands first in the text, which leaves "1 more".
    EXPECT_EQ(log.Count(LogLevel::Error, "Loading scene \"Level_03\" failed: assets/scenes/Level_03.scene.json: A \u203A "
                                         "colour: not a key of an object entry (and 1 more problems)"),
              1u);
    // The total over all error messages, so a second log line for the layer would fail here.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(BadScenes, SceneNamesMustBePlainAndPresent) {
    // Lies one folder above scenes, so "../Secret" would reach an existing file if the name were
    // simply joined to the path.
    Write("Secret.scene.json", "[]");
    LogCapture log;
    for (const char* name : {"../Secret", "/tmp/Secret", "sub/Main", "Missing"})
        EXPECT_EQ(SceneManager::LoadScene(name, true), nullptr) << name;
    // The three names with a slash are refused for their form. "Missing" is plain, so it gets past
    // that check and fails on the absent file instead.
    EXPECT_EQ(log.Count(LogLevel::Error, "is not a plain name"), 3u);
    EXPECT_TRUE(log.Contains("Loading scene \"Missing\" failed: no scene file assets/scenes/Missing.scene.json"));
}

TEST_F(BadScenes, NestingBeyondTheLimitIsAProblemNotAStackOverflow) {
    // Past the object limit but within what the reader takes, and far past what the reader takes.
    struct Case {
        int objects;
        const char* problem;
    };
    // Each object adds two levels, its braces and its children list, and the outer list adds one.
    // 220 objects make 441 levels, under the reader's 512, so the object limit must answer; 5000
    // make 10001, so the reader itself must refuse.
    for (const Case c : {Case{220, "objects are nested too deeply"},
                         Case{5000, "malformed JSON: arrays and objects nested deeper than 512 levels"}}) {
        std::string scene = "[";
        for (int i = 0; i < c.objects; ++i) scene += R"({"children": [)";
        for (int i = 0; i < c.objects; ++i) scene += "]}";
        scene += "]";
        const std::vector<std::string> problems = Load(scene, kLabel);
        // One problem for the whole chain, not one for each object below the limit. It is fatal so
        // that front() has something to return.
        ASSERT_EQ(problems.size(), 1u) << c.objects;
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        EXPECT_EQ(scene_->rootCount(), 0u);
    }
}

TEST_F(BadScenes, ObjectReferencesDoNotResolveInsideAssets) {
    // The reference sits in a list inside a nested struct, so the check has to reach below the
    // asset's top-level fields.
    Write("resources/Bad.asset.json", R"({"type": "engine::contenttest::Tuning", "route": {"points": [{"marker": {"ref": "a"}}]}})");
    LogCapture log;
    // One bad reference fails the whole asset: the caller gets null, not a Tuning with an empty
    // marker.
    EXPECT_EQ(Resources::Load<Tuning>("Bad"), nullptr);
    EXPECT_TRUE(log.Contains("assets/resources/Bad.asset.json: Tuning.route.points[0].marker: object references only "
                             "resolve inside scenes and templates"));
}

}  // namespace
}  // namespace engine::contenttest
