/*
 * Checks the life of scene objects and their components: when each hook runs, in which order, and
 * what references and searches see once something is inactive or destroyed. Components write their
 * hooks into one journal, and the tests compare it with the expected sequence. Adding, activating
 * and destroying at once run hooks directly, while Start, Update and deferred destruction wait for
 * the passes that a frame runs. Many tests clear the journal after their setup, so that only the
 * hooks of the step in question remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

/// Records every hook it receives into a shared journal as "name:Hook".
std::vector<std::string> journal;

// Stands in for a game component. Its order decides its place within the Start and Update passes,
// lower values first, and its label tells several recorders apart in the journal.
struct Recorder : Behaviour {
    std::string label;
    int order = 0;
    explicit Recorder(std::string l = "r", int o = 0) : label(std::move(l)), order(o) {}
    int executionOrder() const override { return order; }
    void Note(const char* hook) { journal.push_back(label + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
    }

    // Runs the passes in the order the tests rely on: all starts, then all updates, then the
    // destroys requested meanwhile. A component added during the updates has therefore missed this
    // frame's starts.
    static void Frame() {
        Lifecycle::RunStarts();
        Lifecycle::RunUpdates();
        Lifecycle::RunPendingDestroys();
    }
};

TEST_F(ObjectModel, AddComponentOnActiveObjectAwakensAndEnablesAtOnceAndStartsNextFrame) {
    auto* o = SceneObject::Create("A");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frame();
    // The second frame shows that Start runs once while Update runs in each frame.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(ObjectModel, InactiveObjectDefersAwakeUntilFirstActivation) {
    auto* parent = SceneObject::Create("P");
    // Switched off before the child is attached, so the child is inactive through its parent
    // although nobody switched off the child itself.
    parent->SetActive(false);
    auto* child = SceneObject::Create("C");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_TRUE(journal.empty()) << "no Start or Update while inactive";
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    // Off and on again must not repeat Awake, which belongs to the first activation only.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}))
        << "Awake runs once, enable hooks pair up";
}

TEST_F(ObjectModel, DisabledBehaviourIsAwakenedButNotStartedUntilEnabled) {
    auto* o = SceneObject::Create("A");
    // The object is inactive while the component is added, because otherwise OnEnable would run
    // before SetEnabled could prevent it.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    o->SetActive(true);
    Frame();
    // Activating the object wakes even a disabled component, but OnEnable, Start and Update all
    // wait for it to be enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(ObjectModel, UpdatesFollowExecutionOrderThenCreationOrder) {
    auto* o = SceneObject::Create("A");
    // Added in mixed order on purpose; the two recorders of order 0 show that equal orders keep
    // the sequence in which they were added.
    o->AddComponent<Recorder>("late", 90);
    o->AddComponent<Recorder>("first0", 0);
    o->AddComponent<Recorder>("time", -2000);
    o->AddComponent<Recorder>("second0", 0);
    o->AddComponent<Recorder>("single", -1000);
    journal.clear();
    Frame();
    // All five starts come before the first update, so the journal splits cleanly after five
    // entries.
    const std::vector<std::string> starts(journal.begin(), journal.begin() + 5);
    const std::vector<std::string> updates(journal.begin() + 5, journal.end());
    EXPECT_EQ(starts, (std::vector<std::string>{"time:Start", "single:Start", "first0:Start", "second0:Start",
                                                "late:Start"}));
    EXPECT_EQ(updates, (std::vector<std::string>{"time:Update", "single:Update", "first0:Update",
                                                 "second0:Update", "late:Update"}));
    // A later component of a low order slots in before older ones of a higher order.
    o->AddComponent<Recorder>("newtime", -2000);
    journal.clear();
    Frame();
    // The newcomer shares -2000 with "time" and comes after it as the younger one, yet before
    // "single" at -1000. Its Start precedes every update because the starts are a pass of their
    // own.
    EXPECT_EQ(journal, (std::vector<std::string>{"newtime:Start", "time:Update", "newtime:Update", "single:Update",
                                                 "first0:Update", "second0:Update", "late:Update"}));
}

TEST_F(ObjectModel, TiesInExecutionOrderGoByFirstActivationNotCreation) {
    // Made first but inactive, so its component is not awakened until after the other one; that
    // later activation decides the tie.
    auto* asleep = SceneObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>("madeFirst");
    auto* awake = SceneObject::Create("Awake");
    awake->AddComponent<Recorder>("activeFirst");
    asleep->SetActive(true);
    Frame();
    journal.clear();
    asleep->SetActive(false);
    asleep->SetActive(true);  // a second activation keeps the first one's place
    Frame();
    // Creation order would put madeFirst:Update first; the expected list has it last.
    EXPECT_EQ(journal, (std::vector<std::string>{"madeFirst:OnDisable", "madeFirst:OnEnable", "activeFirst:Update",
                                                 "madeFirst:Update"}));
}

TEST_F(ObjectModel, ComponentCreatedDuringUpdateStartsOnTheNextFrame) {
    // Adds one recorder from inside its own Update, while the update pass is still running; the
    // flag limits it to a single one.
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            sceneObject().AddComponent<Recorder>("spawned");
        }
    };
    SceneObject::Create("A")->AddComponent<Spawner>();
    Frame();
    // Awake and OnEnable ran inside AddComponent, but the start pass of this frame was already
    // over. Update has to wait as well, since it must never come before Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable", "spawned:Start",
                                                 "spawned:Update"}));
}

TEST_F(ObjectModel, DestroyTakesEffectAtEndOfFrameAndRefsReadEmpty) {
    auto* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>("a");
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Object::Destroy(o);
    Object::Destroy(o);  // twice is harmless
    EXPECT_TRUE(objectRef) << "still alive until the end of the frame";
    // The passes are called one by one here, so the references can be checked between the updates
    // and the destroy pass.
    Lifecycle::RunStarts();
    Lifecycle::RunUpdates();
    EXPECT_TRUE(componentRef);
    Lifecycle::RunPendingDestroys();
    EXPECT_FALSE(objectRef);
    // Destroying the object takes its components with it, so a reference to either one reads
    // empty.
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(journal.back(), "a:OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "a:OnDisable");
}

TEST_F(ObjectModel, StaleRefDoesNotSeeObjectReusingItsSlot) {
    auto* first = SceneObject::Create("first");
    Ref<SceneObject> stale(first);
    // Frees the object at once, without waiting for the end of a frame, so the next one created
    // can take its slot.
    Object::DestroyImmediate(first);
    auto* second = SceneObject::Create("second");
    // A reference has to recognise its own object and not just the slot, or it would now lead to
    // "second".
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<SceneObject>(second).Get(), second);
}

TEST_F(ObjectModel, DestroyingParentDestroysChildrenWithAllDisablesBeforeDestroys) {
    auto* parent = SceneObject::Create("P");
    parent->AddComponent<Recorder>("p");
    auto* child = SceneObject::Create("C");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>("c");
    Ref<SceneObject> childRef(child);
    journal.clear();
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    ASSERT_EQ(journal.size(), 4u);
    // Disabling goes through the whole tree, parent first, before anything is destroyed, so no
    // OnDestroy runs while a sibling or child is still enabled.
    EXPECT_EQ(journal[0], "p:OnDisable");
    EXPECT_EQ(journal[1], "c:OnDisable");
    // Only the kind of hook is checked, which leaves the order of parent and child among the
    // destroys open.
    EXPECT_TRUE(journal[2].ends_with("OnDestroy"));
    EXPECT_TRUE(journal[3].ends_with("OnDestroy"));
}

TEST_F(ObjectModel, ComponentDestroyedDuringUpdateOfAnotherIsSkipped) {
    struct Killer : Behaviour {
        Ref<Component> victim;
        // Runs before the victim, whose order is 0, so the victim is destroyed while its own
        // update is still ahead in the same pass.
        int executionOrder() const override { return -1; }
        void Update() override { Object::DestroyImmediate(victim.Get()); }
    };
    auto* o = SceneObject::Create("A");
    auto* killer = o->AddComponent<Killer>();
    killer->victim = o->AddComponent<Recorder>("victim");
    Frame();
    // Start is present because the start pass was complete before the killer's update;
    // victim:Update is missing because the pass must skip what died during it.
    EXPECT_EQ(journal, (std::vector<std::string>{"victim:Awake", "victim:OnEnable", "victim:Start",
                                                 "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectModel, GetComponentFamilyRespectsActivity) {
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    a->transform().SetParent(&root->transform());
    b->transform().SetParent(&a->transform());
    auto* onB = b->AddComponent<Recorder>("b");
    auto* onRoot = root->AddComponent<Recorder>("root");
    // The search begins at the object itself, so B finds its own component before the one on the
    // root; A has none and goes up to the root.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), onB);
    EXPECT_EQ(a->GetComponentInParent<Recorder>(), onRoot);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), onB);
    // Switches off B as well, because it lies below A; its component is then found only when
    // inactive ones are asked for.
    a->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), onB);
    std::vector<Recorder*> all;
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
    // Emptied so that the count below can hold only the results of the next call.
    all.clear();
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(ObjectModel, FindByNamePathAndTagSeesActiveObjectsOnly) {
    auto* root = SceneObject::Create("Root");
    auto* child = SceneObject::Create("Child");
    child->transform().SetParent(&root->transform());
    child->SetTag("Enemy");
    auto* other = SceneObject::Create("Other");
    other->SetTag("Enemy");
    EXPECT_EQ(SceneObject::Find("Child"), child);
    // A slash makes the text a path from parent to child, where a plain name finds a nested object
    // directly.
    EXPECT_EQ(SceneObject::Find("Root/Child"), child);
    EXPECT_EQ(SceneObject::Find("Root/Missing"), nullptr);
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("Enemy"), (std::vector<SceneObject*>{child, other}));
    // The child disappears from both searches through its parent, so the tag now leads to the
    // other object.
    root->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Child"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Enemy"), other);
}

TEST_F(ObjectModel, LayerOutsideRangeIsRefusedWithError) {
    LogCapture log;
    auto* o = SceneObject::Create("A");
    o->SetLayer(8);
    o->SetLayer(32);
    o->SetLayer(-1);
    // The two refused values, one past the end and one below zero, leave the earlier layer in
    // place and log one error each.
    EXPECT_EQ(o->layer(), 8);
    EXPECT_EQ(log.Count(LogLevel::Error, "outside 0..31"), 2u);
}

TEST_F(ObjectModel, DeferAwakeHoldsHooksUntilScopeEnds) {
    {
        // The hooks run when this object goes out of scope, so both components are in place before
        // the first Awake.
        Lifecycle::DeferAwake defer;
        auto* o = SceneObject::Create("A");
        o->AddComponent<Recorder>("first");
        o->AddComponent<Recorder>("second");
        EXPECT_TRUE(journal.empty());
    }
    // Each component gets Awake and OnEnable together before the next one's turn; it is not all
    // Awakes followed by all OnEnables.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
}

}  // namespace

namespace {

TEST_F(ObjectModel, FindObjectsOfTypeWalksScenesInOrderAndSkipsInactiveUnlessAsked) {
    auto* first = SceneObject::Create("first");
    auto* hidden = SceneObject::Create("hidden");
    auto* nested = SceneObject::Create("nested");
    nested->transform().SetParent(&first->transform());
    auto* kept = SceneObject::Create("kept");
    SceneObject::DontDestroyOnLoad(kept);
    auto* a = first->AddComponent<Recorder>("a");
    auto* b = nested->AddComponent<Recorder>("b");
    auto* h = hidden->AddComponent<Recorder>("h");
    auto* k = kept->AddComponent<Recorder>("k");
    hidden->SetActive(false);
    // The component on the nested object comes right after its parent's, and the kept object
    // closes the list. The hidden one takes its place before the kept one only when inactive
    // objects are asked for.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, b, k}));
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, h, k}));
    EXPECT_EQ(FindObjectOfType<Recorder>(), a);
    // Takes both a and b out of the search, and h is already hidden, so k is the first one left.
    first->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), k);
}

}  // namespace

namespace {

TEST_F(ObjectModel, ComponentDestroyedBeforeItsStartNeverStartsAndItsSlotsNewOwnerStartsOnce) {
    auto* o = SceneObject::Create("A");
    // Destroyed while its Start is still due. That pending start must be dropped: if it were tied
    // to the slot alone, the next owner could be started twice.
    Object::DestroyImmediate(o->AddComponent<Recorder>("gone"));
    o->AddComponent<Recorder>("reuser");  // likely takes the freed slot
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"reuser:Start", "reuser:Update"}));
}

TEST_F(ObjectModel, StartThatDestroysAnEarlierStartedComponentLeavesItOutOfUpdates) {
    struct Assassin : Behaviour {
        Ref<Component> victim;
        // Runs in the start pass, after the victim's own Start and before any update.
        void Start() override { Object::DestroyImmediate(victim.Get()); }
    };
    auto* o = SceneObject::Create("A");
    // The order of -5 puts the victim's Start ahead, so a component that has already started is
    // the one destroyed.
    o->AddComponent<Recorder>("victim", -5);
    o->AddComponent<Assassin>()->victim = o->GetComponent<Recorder>();
    journal.clear();
    Frame();
    // The victim had started and was due for its update in this same frame, so the update pass
    // must not rely on what was alive when the starts began.
    EXPECT_EQ(journal, (std::vector<std::string>{"victim:Start", "victim:OnDisable", "victim:OnDestroy"}));
}

}  // namespace
