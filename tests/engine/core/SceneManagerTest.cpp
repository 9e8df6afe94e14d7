/*
 * Tests loading and unloading scenes and moving objects between them, using loaders that build
 * small scenes in memory. Asynchronous requests return an operation that a later frame completes,
 * so a test makes the request, checks that nothing has changed yet, runs frames, and then checks
 * the operation and the scenes. The journal filled by the components shows which hooks ran and in
 * what order, and LogCapture counts the reported errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resets.h"

using namespace engine;
using namespace engine::coretest;

namespace {

/// Notes, in its Awake, whether its scene was complete and loaded by then.
struct SceneChecker : Behaviour {
    // Has to be set before Awake reads it. A loader can do so after AddComponent because Awake
    // waits until the loader has returned.
    std::string lookFor;
    bool sawPartner = false;
    bool sceneWasLoaded = false;
    void Awake() override {
        sawPartner = SceneObject::Find(lookFor) != nullptr;
        sceneWasLoaded = sceneObject().scene()->isLoaded();
        Journal().push_back(name() + ":Awake");
    }
};

/// A test scene loader: scene "X" gets root objects "X.a" and "X.b" (each with a recorder); scene
/// "Broken" is built the same way, then reports an error.
class Scenes : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SceneManager::SetLoader([this](Scene& scene, std::string_view name) -> std::string {
            // Noted before anything is built, so an empty list proves that a request never got as
            // far as the loader.
            loaderCalls.emplace_back(name);
            for (const char* suffix : {".a", ".b"}) {
                SceneObject* o = SceneObject::Create(std::string(name) + suffix, &scene);
                o->AddComponent<HookRecorder>(o->name());
            }
            journalSizeWhenLoaderReturned = Journal().size();
            // An empty string means success. "Broken" fails only after both its objects exist,
            // which leaves the manager a partly built scene to remove.
            return name == "Broken" ? "the file is damaged" : "";
        });
    }

    // Names of the loaded scenes in order. The persistent scene is not among them, even when it
    // holds objects.
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* s : SceneManager::loadedScenes()) names.push_back(s->name());
        // The walk by index sees the same scenes in the same order.
        EXPECT_EQ(SceneManager::sceneCount(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(SceneManager::GetSceneAt(i) ? SceneManager::GetSceneAt(i)->name() : "", names[i]) << i;
        // One past the last index gives null, so a walk can find its end that way.
        EXPECT_EQ(SceneManager::GetSceneAt(names.size()), nullptr);
        return names;
    }

    /// Journal entries of objects whose name starts with `prefix`.
    static long EntriesAbout(const std::string& prefix) {
        // For "Broken" this counts entries such as "Broken.a:Awake" and "Broken.b:OnEnable"
        // together.
        return std::count_if(Journal().begin(), Journal().end(),
                             [&](const std::string& entry) { return entry.starts_with(prefix); });
    }

    std::vector<std::string> loaderCalls;
    // Stays 0 when no hook ran while the loader was still building its scene.
    std::size_t journalSizeWhenLoaderReturned = 0;
};

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrameNeverInsideTheRequestingOne) {
    Frame();
    int callbacks = 0;
    auto operation = SceneManager::LoadSceneAsync("Level");
    operation->OnCompleted([&] { ++callbacks; });
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(operation->progress(), 0.0f);
    EXPECT_TRUE(loaderCalls.empty()) << "nothing is loaded inside the call";

    // Called directly, without a new frame having begun, so the request still belongs to the
    // current frame and must be left waiting.
    SceneManager::CompletePending();  // the scene step of the frame that asked
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(loaderCalls.empty());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);

    Frame();
    ASSERT_TRUE(operation->succeeded());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loaderCalls, (std::vector<std::string>{"Level"}));
    Scene* level = SceneManager::GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isLoaded());
    EXPECT_EQ(SceneObject::Find("Level.a")->scene(), level);

    // One more frame shows that a finished operation is not handled again: neither the loader nor
    // the callback runs twice.
    Frame();
    EXPECT_EQ(callbacks, 1) << "completion is reported once";
    EXPECT_EQ(loaderCalls.size(), 1u);
    operation->OnCompleted([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 2) << "a callback added after completion runs at once";
}

TEST_F(Scenes, LoadRequestedWhileCompletingWaitsForTheNextFrame) {
    std::shared_ptr<AsyncOperation> second;
    // The second request is made from inside the completion of the first, while pending work is
    // being handled. It must wait for the next frame and not join that same pass. Both loads are
    // additive, so "First" is still there at the end.
    SceneManager::LoadSceneAsync("First", true)->OnCompleted([&] { second = SceneManager::LoadSceneAsync("Second", true); });
    Frame();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    EXPECT_EQ(loaderCalls, (std::vector<std::string>{"First"}));
    Frame();
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(Scenes, SingleLoadUnloadsEveryOtherSceneButThePersistentOne) {
    struct Case {
        const char* what;
        bool additive;
        std::vector<std::string> loaded;
    };
    const Case cases[] = {
        {"additive keeps the others", true, {"A", "B", "C"}},
        {"single replaces them", false, {"C"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the scenes of the previous case. The loader installed in SetUp stays in use.
        engine::Resets::RunAll();
        SceneManager::LoadScene("A");
        SceneManager::LoadScene("B", true);
        Ref<SceneObject> inA(SceneObject::Find("A.a"));
        // Created in "B" on purpose: the single load unloads that scene, so the object survives
        // only if it really moved to the persistent one.
        SceneObject* keeper = SceneObject::Create("Keeper", SceneManager::GetSceneByName("B"));
        SceneObject::DontDestroyOnLoad(keeper);
        Ref<SceneObject> keeperRef(keeper);

        auto operation = SceneManager::LoadSceneAsync("C", k.additive);
        Frame();
        Frame();
        ASSERT_TRUE(operation->succeeded());
        EXPECT_EQ(LoadedNames(), k.loaded);
        // An object of "A" lives exactly as long as its scene, so it remains after the additive
        // load and is gone after the single one.
        EXPECT_EQ(static_cast<bool>(inA), k.additive);
        ASSERT_TRUE(keeperRef) << "DontDestroyOnLoad survives";
        EXPECT_EQ(keeper->scene(), SceneManager::persistentScene());
        EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
        EXPECT_EQ(SceneObject::Find("Keeper"), keeper);
        // Only the single load is checked for the active scene; the additive case makes no claim
        // about it.
        if (!k.additive) {
            EXPECT_EQ(SceneManager::activeScene()->name(), "C");
        }
    }
}

TEST_F(Scenes, UnloadDestroysTheScenesObjectsWhenItCompletes) {
    Scene* level = SceneManager::LoadScene("Level");
    Ref<Scene> levelRef(level);
    SceneObject* child = SceneObject::Create("Child", level);
    // Parented under another object, the child is no longer a root, so it must go because its
    // parent does.
    child->transform().SetParent(&SceneObject::Find("Level.a")->transform());
    Ref<SceneObject> a(SceneObject::Find("Level.a"));
    Ref<SceneObject> childRef(child);
    // Lets the objects go through their first frame, after which the journal is cleared so that it
    // holds only what the unload causes.
    Frame();
    Journal().clear();

    auto operation = SceneManager::UnloadSceneAsync(level);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(a) << "objects stay until the unload completes";
    // As with loading, the scene step of the requesting frame must not carry out the unload.
    SceneManager::CompletePending();
    EXPECT_TRUE(a);

    Frame();
    EXPECT_TRUE(operation->succeeded());
    EXPECT_FALSE(a);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    // Exactly one entry: an object destroyed with its scene must not get OnDestroy a second time.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Level.a:OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Level.b:OnDestroy"), 1);
}

TEST_F(Scenes, UnloadsThatCannotHappenReportAnError) {
    Scene* level = SceneManager::LoadScene("Level");
    LogCapture log;
    // Unloading the persistent scene or null can never work, so these operations come back already
    // finished and failed, each with an error in the log.
    auto persistent = SceneManager::UnloadSceneAsync(SceneManager::persistentScene());
    EXPECT_TRUE(persistent->isDone());
    EXPECT_FALSE(persistent->succeeded());
    auto none = SceneManager::UnloadSceneAsync(nullptr);
    EXPECT_TRUE(none->isDone());
    EXPECT_FALSE(none->succeeded());
    EXPECT_EQ(log.Count(LogLevel::Error, "UnloadSceneAsync"), 2u);

    auto first = SceneManager::UnloadSceneAsync(level);
    // Both requests are made while the scene is still loaded. The first one removes it when the
    // frame completes them, and the second then finds nothing left to unload and fails with its
    // own message.
    auto twice = SceneManager::UnloadSceneAsync(level);
    Frame();
    EXPECT_TRUE(first->succeeded());
    EXPECT_TRUE(twice->isDone());
    EXPECT_FALSE(twice->succeeded());
    EXPECT_NE(twice->error().find("already unloaded"), std::string::npos);
}

TEST_F(Scenes, NamesThatAreNotPlainFailWithoutReachingTheLoader) {
    // Includes path separators of both kinds, dot names and an empty name, none of which may be
    // passed on to a loader.
    for (const char* name : {"../x", "a/b", "/abs", "", "..", ".", "a\\b", "x/../y"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        EXPECT_FALSE(SceneManager::IsPlainName(name));
        {
            // A capture in its own scope, so errors from the direct load are not counted with
            // those of the asynchronous one below.
            LogCapture log;
            // The direct load has no operation to carry an error, so it returns null and the
            // reason is found only in the log.
            EXPECT_EQ(SceneManager::LoadScene(name, true), nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"") + name + "\""), 1u);
        }
        LogCapture log;
        auto operation = SceneManager::LoadSceneAsync(name, true);
        Frame();
        Frame();
        EXPECT_TRUE(operation->isDone());
        EXPECT_FALSE(operation->succeeded());
        EXPECT_NE(operation->error().find("not a plain name"), std::string::npos);
        EXPECT_EQ(log.Count(LogLevel::Error, "not a plain name"), 1u);
    }
    EXPECT_TRUE(loaderCalls.empty());
    EXPECT_TRUE(LoadedNames().empty());
    // Letters, digits, underscores and spaces inside a name are fine.
    for (const char* name : {"Main", "Level_01", "level one"}) EXPECT_TRUE(SceneManager::IsPlainName(name)) << name;
}

TEST_F(Scenes, LoaderErrorRemovesTheHalfBuiltSceneWithoutWakingIt) {
    // Loaded first so there is something to lose: a single load may remove the other scenes only
    // once the new one has loaded.
    SceneManager::LoadScene("Kept");
    LogCapture log;
    auto operation = SceneManager::LoadSceneAsync("Broken");  // single: must not unload "Kept" on failure
    Frame();
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->error(), "the file is damaged");
    EXPECT_EQ(log.Count(LogLevel::Error, "Loading scene \"Broken\" failed: the file is damaged"), 1u);
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(SceneObject::Find("Broken.a"), nullptr);
    EXPECT_EQ(EntriesAbout("Broken"), 0) << "objects of a failed load are never awakened";
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Kept"}));
    // The direct load has to clean up in the same way, again without waking any object.
    EXPECT_EQ(SceneManager::LoadScene("Broken", true), nullptr);
    EXPECT_EQ(EntriesAbout("Broken"), 0);
}

TEST_F(Scenes, LoaderObjectsAwakenOnlyAfterTheLoaderReturned) {
    SceneChecker* checker = nullptr;
    SceneManager::SetLoader([&](Scene& scene, std::string_view) -> std::string {
        // "First" is created before "Second" on purpose. If Awake ran as soon as the component was
        // added, the partner would not exist yet and lookFor would still be unset.
        checker = SceneObject::Create("First", &scene)->AddComponent<SceneChecker>();
        checker->lookFor = "Second";
        SceneObject::Create("Second", &scene)->AddComponent<HookRecorder>("Second");
        journalSizeWhenLoaderReturned = Journal().size();
        return {};
    });
    SceneManager::LoadSceneAsync("Level");
    Frame();
    Frame();
    // No hook had written to the journal by the time the loader finished building.
    EXPECT_EQ(journalSizeWhenLoaderReturned, 0u);
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->sawPartner) << "every object of the scene exists before the first Awake";
    EXPECT_TRUE(checker->sceneWasLoaded);
    // Awake runs in creation order. SceneChecker notes nothing but its Awake, so "First" appears
    // once, while the recorder on "Second" also notes OnEnable and Start.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"First:Awake", "Second:Awake", "Second:OnEnable", "Second:Start"}));
}

TEST_F(Scenes, MoveObjectToSceneTakesRootsWithTheirChildren) {
    Scene* from = SceneManager::CreateScene("From");
    Scene* to = SceneManager::CreateScene("To");
    SceneObject* root = SceneObject::Create("Root", from);
    SceneObject* child = SceneObject::Create("Child", from);
    // Makes "Child" part of the root's tree, so moving the root has to change the scene of both.
    child->transform().SetParent(&root->transform());

    SceneManager::MoveObjectToScene(root, to);
    EXPECT_EQ(root->scene(), to);
    EXPECT_EQ(child->scene(), to);
    // "From" must not keep the root in its list, or unloading it later would destroy an object
    // that now belongs to "To".
    EXPECT_EQ(from->rootCount(), 0u);
    EXPECT_EQ(to->roots(), (std::vector<SceneObject*>{root}));

    LogCapture log;
    // Only roots can move by themselves. The child stays in its parent's scene and the refusal is
    // logged as an error.
    SceneManager::MoveObjectToScene(child, from);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"Child\" is not a root object"), 1u);
    EXPECT_EQ(child->scene(), to);
    // The same rule holds here, but the refusal is only a warning and the child again stays where
    // it is.
    SceneObject::DontDestroyOnLoad(child);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Child\" has a parent"), 1u);
    EXPECT_EQ(child->scene(), to);

    // The Ref would read empty if the unload destroyed the root, which makes the last check
    // possible without touching a dead object.
    Ref<SceneObject> moved(root);
    SceneManager::UnloadSceneAsync(from);
    Frame();
    Frame();
    EXPECT_TRUE(moved) << "unloading the old scene leaves a moved object alone";
}

}  // namespace
