/*
 * Checks that calls written in JSON under an emitter's event fields are bound on load and run on
 * Invoke. Most tests build a scene from text, load it, invoke an event and compare the shared call
 * log with the expected entries. Others pin the exact problem texts given by loading, by
 * validating a whole content folder and by checking a type's registration. Since the call log and
 * the engine's state outlive a single load, both are cleared before each new scene that a looping
 * test loads.
 */
#include <algorithm>

#include "ContentTestSupport.h"
#include "EventTestTypes.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Resets.h"

namespace engine::contenttest {
namespace {

constexpr std::string_view kEmitter = "engine::contenttest::Emitter";

/// A scene of an emitter "ui", two receivers "r1" and "r2", a plain object "panel" and a target
/// "goal", with `events` (the Emitter's event fields as JSON members) wired on the emitter.
std::string Scene(std::string_view events) {
    // The objects have ids but no names, and the tests look them up by these same strings. The
    // caller's text is pasted in as it is, so it must hold complete members such as "onClick":
    // [...].
    return R"([{"id": "ui", "components": [{"type": "engine::contenttest::Emitter", )" + std::string(events) + R"(}]},
        {"id": "r1", "components": [{"type": "engine::contenttest::Receiver"}]},
        {"id": "r2", "components": [{"type": "engine::contenttest::Receiver"}]},
        {"id": "panel"},
        {"id": "goal", "components": [{"type": "engine::contenttest::Target"}]}])";
}

/// One call of `method` on receiver `receiver` with the JSON argument list `args`.
std::string Call(std::string_view receiver, std::string_view method, std::string_view args = "[]") {
    // The argument list is inserted as raw JSON, so a string argument needs its own quotes, as in
    // ["Shop"]. The default "[]" makes a call without arguments.
    return R"({"target": {"ref": ")" + std::string(receiver) +
           R"(", "component": "engine::contenttest::Receiver"}, "call": ")" + std::string(method) +
           R"(", "args": )" + std::string(args) + "}";
}

class EventWiring : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The log is a static that survives from test to test; entries left by an earlier one
        // would break the exact comparisons.
        CallLog().clear();
    }

    // Dereferences without a check, so the scene must have loaded and the emitter must still be
    // named "ui".
    static Emitter& UI() { return *Find<Emitter>("ui"); }
};

TEST_F(EventWiring, ContentCallsRunInListOrderThenRunTimeListenersOnEveryInvoke) {
    // Mixes targets and argument kinds in one list: two receivers, a built-in method of a plain
    // object, and a vector written as a nested array.
    LoadClean(Scene(R"("onClick": [)" + Call("r1", "Ping") + ", " + Call("r2", "Count", "[3]") +
                    R"(, {"target": {"ref": "panel"}, "call": "SetActive", "args": [false]}, )" +
                    Call("r1", "Place", "[[1, 2, 3]]") + "]"));
    // Added after loading, so it is expected behind the calls that came from content.
    UI().onClick.AddListener([] { CallLog().push_back("listener"); });

    UI().onClick.Invoke();
    UI().onClick.Invoke();

    const std::vector<std::string> once{"r1.Ping()", "r2.Count(3)", "r1.Place(1,2,3)", "listener"};
    // Two invokes must give the whole sequence twice, which shows that bound calls are not used up
    // by the first.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(CallLog(), twice);
    EXPECT_FALSE(SceneObject::Find("panel"));  // switched off by the bound SetActive(false)
}

TEST_F(EventWiring, OverloadsAreChosenByTheKindsOfTheArguments) {
    // One method name with four argument lists; the logged text tells which overload was picked.
    const struct {
        const char* args;
        const char* heard;
    } cases[] = {
        {"[]", "r1.Show()"},
        {"[true]", "r1.Show(bool true)"},
        {R"(["LevelEnd"])", "r1.Show(string LevelEnd)"},
        {R"([false, "Shop"])", "r1.Show(bool false, string Shop)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Every case loads the same ids again, so the previous scene has to go first, or lookups
        // by name could meet its objects.
        engine::Resets::RunAll();
        CallLog().clear();
        LoadClean(Scene(R"("onClick": [)" + Call("r1", "Show", c.args) + "]"));
        UI().onClick.Invoke();
        EXPECT_EQ(CallLog(), std::vector<std::string>{c.heard});
    }
}

TEST_F(EventWiring, CallsTakeTheEventsOwnArgumentsWhereTheyAskForThem) {
    // {"event": 0} stands for the first value passed to Invoke and may be mixed with fixed
    // arguments: Invoke(true) with [{"event": 0}, "Shop"] becomes Show(true, "Shop"). For onScore,
    // index 0 is the number and index 1 the string.
    LoadClean(Scene(R"("onSwitch": [)" + Call("r1", "Show", R"([{"event": 0}])") + ", " +
                    Call("r1", "Show", R"([{"event": 0}, "Shop"])") + R"(], "onScore": [)" +
                    Call("r2", "Count", R"([{"event": 0}])") + ", " + Call("r2", "Show", R"([{"event": 1}])") + "]"));
    UI().onSwitch.Invoke(true);
    UI().onScore.Invoke(7, "Bonus");
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"r1.Show(bool true)", "r1.Show(bool true, string Shop)",
                                                   "r2.Count(7)", "r2.Show(string Bonus)"}));
}

TEST_F(EventWiring, AssetsAndSingletonInstancesAreTargetsFromAnywhere) {
    // The asset gets its name from the file, which is why the log below says "Win" although the
    // JSON has no name.
    Write("resources/audio/Win.asset.json", R"({"type": "engine::contenttest::Jingle", "tune": "do-mi-sol"})");
    LoadClean(Scene(R"("onClick": [{"target": {"asset": "audio/Win"}, "call": "Play"},
        {"target": {"instance": "engine::contenttest::Receiver"}, "call": "Count", "args": [5]}])"));
    Find<Receiver>("r2")->sceneObject().SetName("live");  // r2 woke last: it is the live instance

    UI().onClick.Invoke();
    // r1 is still alive but does not take over: the live slot is set on waking, and r1 woke before
    // r2.
    Object::DestroyImmediate(&Find<Receiver>("live")->sceneObject());
    UI().onClick.Invoke();  // no live instance now: that call is skipped

    // The second invoke adds the asset's call alone, so a missing instance drops its own call and
    // not the others.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Win.Play(do-mi-sol)", "live.Count(5)", "Win.Play(do-mi-sol)"}));
}

TEST_F(EventWiring, ATargetOrArgumentDestroyedSinceLoadingIsSkippedSilently) {
    LoadClean(Scene(R"("onClick": [)" + Call("r1", "Ping") + ", " + Call("r2", "Point", R"([{"ref": "goal"}])") + "]"));
    // Capturing starts after the load, so the counts below cover the destruction and the invoke.
    LogCapture log;
    Object::DestroyImmediate(SceneObject::Find("r1"));
    Object::DestroyImmediate(SceneObject::Find("goal"));

    UI().onClick.Invoke();

    // The two losses differ. A destroyed target drops its call, so r1 logs nothing, while a
    // destroyed argument arrives as null and the call still runs.
    EXPECT_EQ(CallLog(), std::vector<std::string>{"r2.Point(null)"});
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(EventWiring, CopiesCallTheirOwnTargetsAndKeepTargetsOutsideTheCopy) {
    // The ids "inner" and "mark" are resolved within each copy, so two copies of this template can
    // stand side by side without sharing a receiver.
    Write("templates/button.template.json", R"({"id": "root", "name": "Button", "components": [
        {"type": "engine::contenttest::Emitter", "onClick": [
            {"target": {"ref": "inner", "component": "engine::contenttest::Receiver"}, "call": "Point",
             "args": [{"ref": "mark"}]}]}],
        "children": [{"id": "inner", "name": "Inner", "components": [{"type": "engine::contenttest::Receiver"}]},
                     {"id": "mark", "name": "Mark", "components": [{"type": "engine::contenttest::Target"}]}]})");
    // Both the receiver and the argument of this call lie outside "ui", so copying "ui" alone must
    // leave them as they are.
    LoadClean(Scene(R"("onClick": [)" + Call("r1", "Point", R"([{"ref": "goal"}])") + "]"));
    // Two copies of the template: each wires its own receiver and target.
    SceneObject* first = Instantiate(Templates::Load("button"));
    SceneObject* second = Instantiate(Templates::Load("button"));
    ASSERT_TRUE(first && second);
    // Children keep the order of the file, receiver first and mark second. Distinct names make the
    // log show which copy was reached; with equal names a call into the wrong copy would go
    // unnoticed.
    first->transform().GetChild(0)->sceneObject().SetName("first");
    first->transform().GetChild(1)->sceneObject().SetName("firstMark");
    second->transform().GetChild(0)->sceneObject().SetName("second");
    second->transform().GetChild(1)->sceneObject().SetName("secondMark");
    // A copy of a live tree: its call is re-pointed inside the copy; the scene's r1 stays outside.
    SceneObject* copy = Instantiate(SceneObject::Find("ui"));
    SceneObject::Find("goal")->SetName("goal");

    first->GetComponent<Emitter>()->onClick.Invoke();
    second->GetComponent<Emitter>()->onClick.Invoke();
    copy->GetComponent<Emitter>()->onClick.Invoke();

    // If the second copy still pointed at the first, its entry would read first.Point(firstMark).
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"first.Point(firstMark)", "second.Point(secondMark)", "r1.Point(goal)"}));
}

TEST_F(EventWiring, AMethodThatThrowsIsLoggedOnceAndTheRestOfTheListStillRuns) {
    // The failing call comes first, so r2's entries prove that the list went on after the
    // exception.
    LoadClean(Scene(R"("onClick": [)" + Call("r1", "Fail") + ", " + Call("r2", "Ping") + "]"));
    LogCapture log;
    UI().onClick.Invoke();
    UI().onClick.Invoke();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"r2.Ping()", "r2.Ping()"}));
    // Two invokes fail twice but give one error. The text joins file, object, field with list
    // index, method and the exception's message.
    EXPECT_EQ(log.Count(LogLevel::Error, "test.scene.json: ui \u203A Emitter.onClick[0]: Fail failed: the list is empty"), 1u);
}

/// Each kind of bad wiring: the exact problem, and a scene that still loads and runs the good calls.
TEST_F(EventWiring, BadWiringNamesFileObjectAndFieldAndNeverStopsTheRest) {
    const std::string at = "test.scene.json: ui \u203A Emitter.";
    // Each case holds the event members to load and the one problem they must give. The index in
    // the text is the position in the call list, and faults in an argument name args[i] as well.
    // For Show with a number, the text lists just the overloads that take one argument.
    const struct {
        std::string events;
        std::string problem;
    } cases[] = {
        {R"("onClick": [)" + Call("r1", "Jump") + "]", at + "onClick[0].call: Receiver has no method \"Jump\""},
        {R"("onClick": [)" + Call("r1", "Ping", "[1]") + "]", at + "onClick[0].call: Receiver.Ping takes 0 arguments, got 1"},
        {R"("onClick": [)" + Call("r1", "Show", "[3]") + "]",
         at + "onClick[0].call: no Receiver.Show takes these arguments; there are Show(bool), Show(string)"},
        {R"("onClick": [)" + Call("r1", "Count", R"(["three"])") + "]",
         at + "onClick[0].args[0]: expected a whole number, got \"three\""},
        {R"("onClick": [{"target": {"ref": "panel", "component": "engine::contenttest::Receiver"}, "call": "Ping"}])",
         at + "onClick[0].target: object \"panel\" has no engine::contenttest::Receiver"},
        {R"("onClick": [{"target": {"ref": "nobody"}, "call": "SetActive", "args": [true]}])",
         at + "onClick[0].target: no object with id \"nobody\""},
        {R"("onClick": [{"target": {"instance": "engine::contenttest::Target"}, "call": "Ping"}])",
         at + "onClick[0].target: engine::contenttest::Target has no single live instance to call"},
        {R"("onClick": [{"target": 3, "call": "Ping"}])",
         at + R"(onClick[0].target: expected a call target {"ref": "<id>"}, {"ref": "<id>", "component": "<Type>"}, {"asset": "<resource name>"} or {"instance": "<Type>"}, got 3)"},
        {R"("onClick": [)" + Call("r1", "Count", R"([{"event": 0}])") + "]",
         at + "onClick[0].args[0]: the event passes (), it has no argument 0"},
        {R"("onSwitch": [)" + Call("r1", "Count", R"([{"event": 0}])") + "]",
         at + "onSwitch[0].args[0]: the event's argument 0 is a bool, Count takes a whole number here"},
        {R"("onClick": [{"target": {"ref": "r1", "component": "engine::contenttest::Receiver"}, "call": "Ping", "when": 1}])",
         at + "onClick[0].when: not a key of a call"},
        {R"("onClick": 3)", at + "onClick: expected a list of calls, got 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        engine::Resets::RunAll();
        CallLog().clear();
        // The bad call comes first in its event, a good one after it.
        std::string events = c.events;
        // Tells a list of calls from the case "onClick": 3, which has no closing bracket and so no
        // place for a good call.
        const bool list = events.back() == ']';
        // Cuts out the member name between the first two quotes: in "onClick": [...] the second
        // quote is at index 8, so substr(1, 7) gives onClick.
        const std::string event = events.substr(1, events.find('"', 1) - 1);
        // Inserting before the final bracket appends the good call, which keeps the bad one at
        // index 0 as the expected texts require.
        if (list) events.insert(events.size() - 1, ", " + Call("r2", "Ping"));
        // Comparing the whole list also shows that the good call raises no problem of its own.
        EXPECT_EQ(Load(Scene(events)), std::vector<std::string>{c.problem});
        ASSERT_NE(Find<Emitter>("ui"), nullptr) << "a bad call must not stop the scene from loading";

        // Created after the load, so a problem reported while loading is not counted here.
        LogCapture log;
        for (int i = 0; i < 2; ++i) {
            // onSwitch carries a bool and must be given one; the other cases use the event without
            // arguments.
            if (event == "onSwitch")
                UI().onSwitch.Invoke(true);
            else
                UI().onClick.Invoke();
        }
        // Invoking reports a bad call once over both rounds. A field that is no list has no calls
        // to run, so nothing is logged for it.
        EXPECT_EQ(log.Count(LogLevel::Error, c.problem), list ? 1u : 0u);
        // The good call runs on both invokes, giving two entries; without a list none was added.
        const std::vector<std::string> heard = list ? std::vector<std::string>{"r2.Ping()", "r2.Ping()"} : std::vector<std::string>{};
        EXPECT_EQ(CallLog(), heard);
    }
}

TEST_F(EventWiring, ValidationListsWiringProblemsOfScenesTemplatesAndAssets) {
    Write("scenes/Main.scene.json", Scene(R"("onClick": [)" + Call("r1", "Jump") + "]"));
    // The call has no "args" member, which counts as no arguments: SetActive takes 1, so the
    // problem says it got 0. The target is the template's own root, by its id "m".
    Write("templates/menu.template.json", R"({"id": "m", "name": "Menu", "components": [
        {"type": "engine::contenttest::Emitter", "onClick": [{"target": {"ref": "m"}, "call": "SetActive"}]}]})");
    const ContentValidation result = ValidateContent(root());
    std::vector<std::string> files;
    // Problems of the type registry are left out because this test is about files. Searching
    // backwards from position 0 can match at the start alone, so rfind works as a prefix test.
    std::copy_if(result.problems.begin(), result.problems.end(), std::back_inserter(files),
                 [](const std::string& p) { return p.rfind("type registry: ", 0) != 0; });
    // The scene object has no name and is reported by its id "ui", while the template's root is
    // reported by its name "Menu" and not by its id "m".
    EXPECT_EQ(files, (std::vector<std::string>{
                         "assets/scenes/Main.scene.json: ui \u203A Emitter.onClick[0].call: Receiver has no method \"Jump\"",
                         "assets/templates/menu.template.json: Menu \u203A Emitter.onClick[0].call: SceneObject.SetActive "
                         "takes 1 argument, got 0",
                     }));
    // A template whose only fault is a wiring one still makes copies.
    EXPECT_NE(Instantiate(Templates::Load("menu")), nullptr);
}

TEST_F(EventWiring, ARetiredFieldIsAWarningAndTheFileStillLoads) {
    // Receiver has no volume member; the key is known to its registration as retired, with a hint
    // on what to use instead.
    Write("scenes/Old.scene.json", R"([{"id": "r", "components": [{"type": "engine::contenttest::Receiver", "volume": 3}]}])");
    const std::string warning =
        "assets/scenes/Old.scene.json: r \u203A Receiver.volume: no longer used: wire a Jingle's Play instead";
    LogCapture log;
    // A null scene would mean that the retired key stopped the load, so the test ends here in that
    // case.
    ASSERT_NE(SceneManager::LoadScene("Old", true), nullptr);
    EXPECT_NE(Find<Receiver>("r"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1u);
    // The same text must come from both ways in: as a logged warning on load and as an entry in
    // the validation result. Other problems may be listed too, so the test searches for this one.
    const ContentValidation result = ValidateContent(root());
    EXPECT_NE(std::find(result.problems.begin(), result.problems.end(), warning), result.problems.end())
        << "checking content lists it, so shipped files get migrated";
}

TEST_F(EventWiring, ARetiredFieldInATemplateIsAWarningAtEveryCopy) {
    Write("templates/old.template.json", R"({"name": "Old", "components": [{"type": "engine::contenttest::Receiver", "volume": 3}]})");
    const std::string warning =
        "assets/templates/old.template.json: Old \u203A Receiver.volume: no longer used: wire a Jingle's Play instead";
    LogCapture log;
    // Making a copy must succeed each time, since the retired key is no error; the number of the
    // copy is printed on failure.
    for (int copy = 0; copy < 3; ++copy) ASSERT_NE(Instantiate(Templates::Load("old")), nullptr) << copy;
    // Three copies give three warnings, unlike a failing event call, which is logged once however
    // often it runs.
    EXPECT_EQ(log.Count(LogLevel::Warning, warning), 3u);
}

// Works on a TypeInfo made here, so the faulty type never enters the shared registry, where
// validation could report it.
TEST_F(EventWiring, OverloadsContentCannotTellApartAreARegistrationProblem) {
    const std::unique_ptr<TypeInfo> info = TypeInfo::Make<Ambiguous>("Ambiguous");
    TypeBuilder<Ambiguous> type(*info);
    // A JSON number such as 3 fits both int and float, so content has no way to say which of these
    // two it means.
    type.Method("Set", [](Ambiguous& a, int value) { a.Set(value); });
    type.Method("Set", [](Ambiguous& a, float value) { a.Set(value); });
    // A string cannot be mistaken for a number, so this overload must stay out of the problem. Its
    // body is empty because nothing calls it.
    type.Method("Set", [](Ambiguous&, const std::string&) {});
    EXPECT_EQ(TypeRegistry::ProblemsOf(*info),
              std::vector<std::string>{"Ambiguous.Set(whole number) and Set(number) take arguments of the same kinds: "
                                       "content can't tell them apart"});
}

}  // namespace
}  // namespace engine::contenttest
