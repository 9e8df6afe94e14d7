/*
 * Drives singleton components through a simulated engine: a test adds components to a scene or
 * reads `Instance()`, runs frames so that pending removals happen, then checks which instance is
 * left. The small structs at the top choose different attribute settings, and the tests pick the
 * struct whose rule they check. googletest builds the fixture anew for each test, so the
 * simulation and scene start fresh, while the hook counter and the order list are static and carry
 * over from test to test. `engine::Ref` tells whether an object still exists, which a raw pointer
 * can't do once its target is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/Singleton.h"
#include "tarvo-tools/core/patterns/SingletonAutoInitialize.h"

namespace SingletonTests {

using namespace TarvoTools::Core::DesignPatterns;

/// Default rules: ignore a second instance, auto-create, survive loads, remove only the component.
struct Manager : Singleton<Manager> {
    // Lives as long as the process, so a test compares it with a value read beforehand and can't
    // expect an absolute count.
    static inline int uninstantiated = 0;
    void OnUninstantiate() override { ++uninstantiated; }
};

struct Replacing : Singleton<Replacing> {
    // A later instance takes over from the earlier one. Attribute members not named in the
    // initialiser keep their defaults, here and in the structs below.
    static constexpr SingletonAttribute singletonAttribute{.MultipleInstance = MultipleInstanceMode::Replace};
};
struct NotAutoCreated : Singleton<NotAutoCreated> {
    // Reading `Instance()` while none exists gives null; `Instantiate` can still add one by force.
    static constexpr SingletonAttribute singletonAttribute{.AutoCreate = AutoCreateMode::Disable};
};
struct SceneBound : Singleton<SceneBound> {
    static constexpr SingletonAttribute singletonAttribute{.DontDestroyOnLoad = DontDestroyOnLoadMode::Disable};
};
struct WholeObject : Singleton<WholeObject> {
    // Removing a duplicate takes its scene object along, not just the component.
    static constexpr SingletonAttribute singletonAttribute{.Destroy = DestroyMode::SceneObject};
};
/// Inherits its base's attribute.
struct WholeObjectDerived : WholeObject {};

class SingletonTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the simulation exists before the scene is
    // created; keep `sim` above `level`.
    engine::Simulation sim;
    engine::Scene* level = engine::SceneManager::CreateScene("Level");
};

// Puts the component on a scene object of its own, so a test can tell the loss of a component from
// the loss of its object. The returned pointer doesn't own anything; take a `Ref` before running a
// frame that may destroy the target.
template <class T>
T* AddOn(const char* name, engine::Scene* scene) {
    return engine::SceneObject::Create(name, scene)->AddComponent<T>();
}

TEST_F(SingletonTest, FirstOfTwoInASceneStaysAndSurvivesTheNextLoad) {
    Manager* first = AddOn<Manager>("First", level);
    engine::SceneObject* secondObject = engine::SceneObject::Create("Second", level);
    Manager* second = secondObject->AddComponent<Manager>();
    const engine::Ref<Manager> secondRef(second);
    sim.RunFrames(1);

    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_FALSE(secondRef) << "the later component is removed";
    EXPECT_TRUE(engine::Ref<engine::SceneObject>(secondObject)) << "only the component, not its object";
    EXPECT_TRUE(first->sceneObject().scene()->isPersistent());

    // `first` was created in this scene but has moved to the persistent one, so it must outlive
    // the unload. The unload is asynchronous, hence the frames before the check.
    engine::SceneManager::UnloadSceneAsync(level);
    sim.RunFrames(2);
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, InstanceWithoutOneCreatesAnObjectNamedAfterTheClass) {
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    // The name includes the namespace, joined with a dot where C++ writes `::`.
    EXPECT_EQ(created->sceneObject().name(), "SingletonTests.Manager");
    EXPECT_TRUE(created->sceneObject().scene()->isPersistent());
    EXPECT_EQ(Manager::Instance(), created) << "the second read finds the same one";
}

TEST_F(SingletonTest, InstanceFindsOneAlreadyInTheScene) {
    engine::SceneObject* host = engine::SceneObject::Create("Host", level);
    host->SetActive(false);
    Manager* placed = host->AddComponent<Manager>();  // not awakened: only a scan finds it
    host->SetActive(true);
    // `Manager` creates itself on demand, so a failed lookup would show up here as a different,
    // new object.
    EXPECT_EQ(Manager::Instance(), placed);
}

TEST_F(SingletonTest, AfterQuitStartsInstanceCreatesNothingAndKeepsTheOldValue) {
    // The first half quits with no instance alive, so the read must give null and leave no object
    // behind.
    engine::Application::RaiseQuit();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("SingletonTests.Manager"), nullptr);

    // Ends the quitting state, so that the next read can create the instance the second half
    // needs.
    engine::Application::Reset();
    Manager* live = Manager::Instance();
    engine::Application::RaiseQuit();
    EXPECT_EQ(Manager::Instance(), live);
    // While the application runs normally, this second component would be removed in the next
    // frame, as the first test shows.
    const engine::Ref<Manager> lateRef(AddOn<Manager>("Late", level));
    sim.RunFrames(1);
    EXPECT_TRUE(lateRef) << "nothing is replaced or removed while quitting";
    EXPECT_EQ(Manager::Instance(), live);
}

TEST_F(SingletonTest, ReplaceModeHandsTheInstanceToTheNewcomer) {
    Replacing* first = AddOn<Replacing>("First", level);
    const engine::Ref<Replacing> firstRef(first);
    Replacing* second = AddOn<Replacing>("Second", level);
    // The handover happens as soon as the second component is added, before a frame runs; the old
    // component's removal is checked after the frame.
    EXPECT_EQ(Replacing::Instance(), second);
    sim.RunFrames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(Replacing::Instance(), second) << "the old one's destruction leaves the new instance alone";
}

TEST_F(SingletonTest, AutoCreateDisabledGivesNoneUnlessInstantiatedByForce) {
    EXPECT_EQ(NotAutoCreated::Instance(), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("SingletonTests.NotAutoCreated"), nullptr);

    engine::SceneObject* host = engine::SceneObject::Create("Host", level);
    // A null instance together with a host makes the call add a new component to that host, even
    // with auto-creation disabled.
    NotAutoCreated::Instantiate(nullptr, host);
    ASSERT_NE(NotAutoCreated::Instance(), nullptr);
    EXPECT_EQ(&NotAutoCreated::Instance()->sceneObject(), host);
}

TEST_F(SingletonTest, DontDestroyOnLoadDisabledKeepsTheObjectInItsScene) {
    SceneBound* bound = AddOn<SceneBound>("Bound", level);
    EXPECT_EQ(SceneBound::Instance(), bound);
    // A `Manager` would be in the persistent scene by now.
    EXPECT_EQ(bound->sceneObject().scene(), level);
}

TEST_F(SingletonTest, SceneObjectDestroyModeRemovesTheWholeDuplicateObject) {
    AddOn<WholeObjectDerived>("First", level);
    // Refers to the object and not the component, because the object's removal is what this mode
    // adds. `WholeObjectDerived` declares no attribute itself, so name lookup reaches the one in
    // `WholeObject`.
    const engine::Ref<engine::SceneObject> second(&AddOn<WholeObjectDerived>("Second", level)->sceneObject());
    sim.RunFrames(1);
    EXPECT_FALSE(second) << "the attribute is inherited from the base class";
}

TEST_F(SingletonTest, UninstantiateDestroysComponentOrObjectAndCallsTheHook) {
    struct Case {
        bool destroySceneObject;
        bool objectSurvives;
    };
    // The first pass destroys the component and leaves its object, the second destroys both. The
    // read that ends the first pass creates the instance that the second pass starts with.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.destroySceneObject);
        const engine::Ref<Manager> live(Manager::Instance());
        const engine::Ref<engine::SceneObject> object(&live->sceneObject());
        const int hooksBefore = Manager::uninstantiated;
        Manager::Uninstantiate(c.destroySceneObject);
        sim.RunFrames(1);
        EXPECT_EQ(Manager::uninstantiated, hooksBefore + 1);
        EXPECT_EQ(static_cast<bool>(object), c.objectSurvives);
        EXPECT_FALSE(live);
        EXPECT_NE(engine::Ref<Manager>(Manager::Instance()), live) << "a fresh one is created on the next read";
    }
}

TEST_F(SingletonTest, InstantiatingTheLiveInstanceAgainKeepsIt) {
    Manager* live = Manager::Instance();
    // The current instance must not be taken for a duplicate of itself; the frame gives a wrongly
    // scheduled removal time to show.
    Manager::Instantiate(live, nullptr);
    sim.RunFrames(1);
    EXPECT_EQ(Manager::Instance(), live);
}

// A function-local static is built on first use, so callers don't depend on initialisation order.
// Entries stay between tests, so clear it before measuring.
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}
struct Plain : engine::Behaviour {
    void Update() override { Order().push_back("plain"); }
};
struct Scened : Singleton<Scened> {
    void Update() override { Order().push_back("singleton"); }
};
struct Service : SingletonAutoInitialize<Service> {
    void Update() override { Order().push_back("auto"); }
};

TEST_F(SingletonTest, AutoCreatedServicesThenSceneSingletonsThenDefaultComponentsUpdate) {
    // The components are added in the reverse of the expected update order, so creation order
    // can't produce the right result by chance.
    AddOn<Plain>("Plain", level);
    AddOn<Scened>("Scened", level);
    AddOn<Service>("Service", level);
    Order().clear();
    sim.RunFrames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"auto", "singleton", "plain"}));
}

TEST_F(SingletonTest, AutoInitializeInstanceIsTheLatestAndNeverCreated) {
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("SingletonTests.Service"), nullptr);
    Service* first = AddOn<Service>("A", level);
    EXPECT_EQ(Service::Instance(), first);
    Service* second = AddOn<Service>("B", level);
    EXPECT_EQ(Service::Instance(), second);
    engine::Object::DestroyImmediate(&second->sceneObject());
    // After B is destroyed the result is null: it doesn't fall back to A, which still exists.
    // `DestroyImmediate` makes this visible without running a frame.
    EXPECT_EQ(Service::Instance(), nullptr);
}

}  // namespace SingletonTests
