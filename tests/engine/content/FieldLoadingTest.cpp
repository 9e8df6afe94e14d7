/*
 * Checks that values written in JSON arrive in the right members of loaded components and assets.
 * A parameterised test puts one field at a time into a small scene and runs a check on the loaded
 * component. The remaining tests cover what a single field cannot show: defaults of missing
 * fields, transforms and UI layout, assets that refer to other content, and the moment at which
 * components wake.
 */
#include <functional>

#include "ContentTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/core/RectTransform.h"

namespace engine::contenttest {
namespace {

/// One field written in content and what the loaded component must then hold.
struct FieldCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    const char* field;
    // Raw JSON, pasted in without quotes around it; a string value brings its own.
    const char* json;
    // Runs after the component was found, so it may rely on a valid reference.
    std::function<void(const Kinds&)> check;
};

// GoogleTest prints a parameter with this operator; without it a failure would show the struct's
// bytes.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.name; }

class FieldRoundTrip : public ContentTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldRoundTrip, LoadsTheValueWritten) {
    const FieldCase& c = GetParam();
    // For the case Int this gives {"type": "engine::contenttest::Kinds", "count": -42}, so all
    // other fields are left to their defaults.
    LoadClean(std::string(R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds", ")") + c.field +
              "\": " + c.json + "}]}]");
    const Kinds* kinds = Find<Kinds>("a");
    // Stops here on null, as the check below dereferences the pointer.
    ASSERT_NE(kinds, nullptr);
    c.check(*kinds);
}

// The values differ from the member defaults wherever a default could hide a field that was never
// read: count is 7 by default and -42 here. 255 is the largest value the 8-bit field holds.
// "enabled" belongs to the Behaviour base, so that case shows that inherited entries are found
// too. The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FieldRoundTrip,
    ::testing::Values(
        FieldCase{"Bool", "flag", "true", [](const Kinds& k) { EXPECT_TRUE(k.flag); }},
        FieldCase{"Int", "count", "-42", [](const Kinds& k) { EXPECT_EQ(k.count, -42); }},
        FieldCase{"SmallInt", "small", "255", [](const Kinds& k) { EXPECT_EQ(k.small, 255); }},
        FieldCase{"FloatFromInteger", "speed", "3", [](const Kinds& k) { EXPECT_FLOAT_EQ(k.speed, 3.0f); }},
        FieldCase{"Double", "precise", "0.1", [](const Kinds& k) { EXPECT_DOUBLE_EQ(k.precise, 0.1); }},
        FieldCase{"String", "label", R"("convoy \"one\"")", [](const Kinds& k) { EXPECT_EQ(k.label, "convoy \"one\""); }},
        FieldCase{"Vector2", "size", "[3, -4.5]", [](const Kinds& k) { EXPECT_EQ(k.size, Vector2(3.0f, -4.5f)); }},
        FieldCase{"Vector3", "offset", "[1, 2, 3]", [](const Kinds& k) { EXPECT_EQ(k.offset, Vector3(1, 2, 3)); }},
        FieldCase{"Vector4", "packed", "[0, 0, 0, 1]", [](const Kinds& k) { EXPECT_EQ(k.packed, Vector4(0, 0, 0, 1)); }},
        FieldCase{"QuaternionFromEulerDegrees", "turn", "[10, 90, 30]",
                  [](const Kinds& k) {
                      // Compared with a tolerance, because turning degrees into a quaternion and
                      // back rounds.
                      EXPECT_TRUE(Quaternion::Approximately(k.turn, Quaternion::Euler(10, 90, 30), 1e-2f));
                      EXPECT_NEAR(k.turn.eulerAngles().y, 90.0f, 1e-2f);
                  }},
        FieldCase{"ColorArrayWithoutAlpha", "tint", "[0.5, 0.25, 0]",
                  [](const Kinds& k) { EXPECT_EQ(k.tint, Color(0.5f, 0.25f, 0.0f, 1.0f)); }},
        FieldCase{"ColorArray", "tint", "[1, 0, 0, 0.5]", [](const Kinds& k) { EXPECT_EQ(k.tint, Color(1, 0, 0, 0.5f)); }},
        FieldCase{"ColorHex", "tint", R"("#FF000080")",
                  [](const Kinds& k) {
                      EXPECT_FLOAT_EQ(k.tint.r, 1.0f);
                      // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
                      EXPECT_NEAR(k.tint.a, 128.0f / 255.0f, 1e-6f);
                  }},
        FieldCase{"EnumByName", "mode", R"("PingPong")", [](const Kinds& k) { EXPECT_EQ(k.mode, Mode::PingPong); }},
        FieldCase{"ListReplacesTheDefault", "numbers", "[5, 6, 7]",
                  [](const Kinds& k) { EXPECT_EQ(k.numbers, (std::vector<int>{5, 6, 7})); }},
        FieldCase{"EmptyList", "numbers", "[]", [](const Kinds& k) { EXPECT_TRUE(k.numbers.empty()); }},
        FieldCase{"ListOfEnums", "modes", R"(["Loop", "Once"])",
                  [](const Kinds& k) { EXPECT_EQ(k.modes, (std::vector<Mode>{Mode::Loop, Mode::Once})); }},
        FieldCase{"StructKeepsDefaultsOfMissingFields", "waypoint", R"({"position": [1, 2, 3]})",
                  [](const Kinds& k) {
                      EXPECT_EQ(k.waypoint.position, Vector3(1, 2, 3));
                      // The JSON object sets position alone, so wait must still have the 1.0 that
                      // Waypoint starts with.
                      EXPECT_FLOAT_EQ(k.waypoint.wait, 1.0f);
                  }},
        FieldCase{"ListOfStructs", "path", R"([{"wait": 2, "mode": "Loop"}, {"position": [0, 0, 9]}])",
                  [](const Kinds& k) {
                      // Leaves the lambda on a wrong size, so the indexing below cannot run past
                      // the end.
                      ASSERT_EQ(k.path.size(), 2u);
                      EXPECT_FLOAT_EQ(k.path[0].wait, 2.0f);
                      EXPECT_EQ(k.path[0].mode, Mode::Loop);
                      EXPECT_EQ(k.path[1].position, Vector3(0, 0, 9));
                      // Elements are filled independently: the first one's wait of 2 must not
                      // carry over to the second, which names no wait.
                      EXPECT_FLOAT_EQ(k.path[1].wait, 1.0f);
                  }},
        FieldCase{"NullClearsAReference", "object", "null", [](const Kinds& k) { EXPECT_FALSE(k.object); }},
        FieldCase{"BehaviourSwitch", "enabled", "false", [](const Kinds& k) { EXPECT_FALSE(k.enabled()); }}),
    [](const ::testing::TestParamInfo<FieldCase>& tested) { return std::string(tested.param.name); });

using FieldLoading = ContentTest;

TEST_F(FieldLoading, FieldsMissingFromContentKeepTheirDesignerDefaults) {
    LoadClean(R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds", "count": 1}]}])");
    const Kinds& loaded = *Find<Kinds>("a");
    // Comparing with a fresh Kinds keeps the test right when a default in the struct changes.
    const Kinds defaults;
    // The one field written, 1 instead of the default 7, proves that content was read at all.
    EXPECT_EQ(loaded.count, 1);
    EXPECT_EQ(loaded.label, defaults.label);
    EXPECT_EQ(loaded.size, defaults.size);
    EXPECT_EQ(loaded.packed, defaults.packed);
    EXPECT_EQ(loaded.tint, defaults.tint);
    EXPECT_EQ(loaded.mode, defaults.mode);
    EXPECT_EQ(loaded.numbers, defaults.numbers);
    EXPECT_TRUE(loaded.enabled());
}

TEST_F(FieldLoading, ObjectSettingsAndTransformAreApplied) {
    // The child has no id and no rotation or scale of its own, so its world position depends on
    // the parent's transform alone.
    LoadClean(R"([{"id": "root", "name": "Track", "tag": "Road", "layer": 8,
                   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
                   "children": [{"name": "Chunk 2", "active": false, "transform": {"position": [0, 0, 5]}}]}])");
    SceneObject* track = SceneObject::Find("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->tag(), "Road");
    EXPECT_EQ(track->layer(), 8);
    EXPECT_EQ(track->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(track->transform().localScale(), Vector3(2, 2, 2));
    // The angle passes through a quaternion, so it is compared with a tolerance while position and
    // scale must match exactly.
    EXPECT_NEAR(track->transform().localEulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(track->transform().childCount(), 1u);
    const SceneObject& chunk = track->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(chunk.name(), "Chunk 2");
    EXPECT_FALSE(chunk.activeSelf());
    // The child's local (0, 0, 5) is turned by the parent's 90 degrees about Y and scaled by 2.
    const Vector3 world = chunk.transform().position();
    // Scaling (0, 0, 5) by 2 gives (0, 0, 10), the turn about Y takes that to (10, 0, 0), and
    // adding the parent's (1, 2, 3) gives (11, 2, 3).
    EXPECT_NEAR(world.x, 11.0f, 1e-4f);
    EXPECT_NEAR(world.z, 3.0f, 1e-4f);
}

TEST_F(FieldLoading, RectTransformEntryMakesAUIObjectLaidOutInItsParent) {
    // With both anchors at (1, 1) the button hangs on its parent's top-right corner. Seen from the
    // centre of 200 x 100 that corner is (100, 50), and the anchored position (-10, -5) moves it
    // to (90, 45).
    LoadClean(R"([{"name": "Canvas", "rectTransform": {"sizeDelta": [200, 100]},
                   "children": [{"name": "Button", "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                                 "anchoredPosition": [-10, -5], "sizeDelta": [20, 10]}}]}])");
    SceneObject* button = SceneObject::Find("Canvas/Button");
    ASSERT_NE(button, nullptr);
    // The object's transform itself must be a RectTransform; the cast gives null if a plain one
    // was made instead.
    auto* rect = dynamic_cast<RectTransform*>(&button->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(20, 10));
    // The top-right corner of a 200 x 100 parent centred on its pivot, moved by the anchored position.
    EXPECT_EQ(rect->localPosition(), Vector3(90, 45, 0));
}

TEST_F(FieldLoading, SettingsAssetFieldsIncludingNestedStructsAndReferences) {
    // Written before the asset that names it as fallback, and with a different value of lives, so
    // the two cannot be confused.
    Write("resources/Base.asset.json", R"({"type": "engine::contenttest::Tuning", "lives": 1})");
    Write("templates/car.template.json", R"({"name": "Car"})");
    Write("resources/levels/Hard.asset.json", R"({"type": "engine::contenttest::Tuning", "lives": 9,
        "names": ["a", "b"], "route": {"name": "loop", "points": [{"wait": 4}]},
        "vehicle": {"template": "car"}, "fallback": {"asset": "Base"}})");
    const Tuning* hard = Resources::Load<Tuning>("levels/Hard");
    ASSERT_NE(hard, nullptr);
    // The name is the last part of the resource path, without the folder "levels".
    EXPECT_EQ(hard->name(), "Hard");
    EXPECT_EQ(hard->lives, 9);
    // Not in the JSON, so the default must survive.
    EXPECT_FLOAT_EQ(hard->speed, 2.5f);
    EXPECT_EQ(hard->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hard->route.name, "loop");
    ASSERT_EQ(hard->route.points.size(), 1u);
    EXPECT_FLOAT_EQ(hard->route.points[0].wait, 4.0f);
    // The reference keeps the short name used in content, without folder or file ending.
    EXPECT_EQ(hard->vehicle.path(), "car");
    // Compares addresses, not values: loading "Base" again must give the same object that the
    // reference was bound to.
    EXPECT_EQ(hard->fallback, Resources::Load<Tuning>("Base"));
}

TEST_F(FieldLoading, AwakeRunsOnlyOnceEveryFieldAndReferenceIsSet) {
    // The referenced object comes after the one referring to it.
    LoadClean(R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds", "target": {"ref": "b"}}]},
                  {"id": "b", "components": [{"type": "engine::contenttest::Target"}]}])");
    EXPECT_EQ(Awakened().count, 1);
    // If each object woke as soon as it was built, "a" would wake before "b" existed and its
    // target would still be empty.
    EXPECT_TRUE(Awakened().targetSetAtAwake);
}

TEST_F(FieldLoading, SceneManagerLoadsNamedScenesFromTheScenesFolder) {
    Write("scenes/Main.scene.json", R"([{"name": "Game", "components": [{"type": "engine::contenttest::Kinds"}]}])");
    // Asks for the load; the test then starts a frame and completes pending loads by hand, since
    // no main loop runs here.
    auto operation = SceneManager::LoadSceneAsync("Main");
    Time::BeginFrame(1.0f / 60.0f);
    SceneManager::CompletePending();
    // Checked before the error text, which tells about the outcome once the operation is done.
    ASSERT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->error().empty()) << operation->error();
    ASSERT_NE(SceneManager::GetSceneByName("Main"), nullptr);
    EXPECT_NE(Find<Kinds>("Game"), nullptr);
    // The log is shared by all tests, so an exact 1 needs it to have been reset before this one.
    EXPECT_EQ(Awakened().count, 1);
}

}  // namespace
}  // namespace engine::contenttest
