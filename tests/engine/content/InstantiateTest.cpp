/*
 * Checks that copying a live tree, a template or an asset gives an independent object, with
 * references inside the tree leading into the copy, and that a copy which cannot be built leaves
 * nothing behind. Most tests write or load JSON content, copy it, and compare the copy with the
 * values in the JSON. Waking is observed through the shared record Awakened(), to which Kinds
 * components report; tests assign {} to it when their setup has already woken or copied something.
 * Tests that load no scene create one and keep it in scene_.
 */
#include "ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Templates.h"

namespace engine::contenttest {
namespace {

class Instantiating : public ContentTest {
protected:
    /// A tree "Car" with a child "Wheel" whose references point inside the tree and to "Outside".
    SceneObject* MakeCar() {
        // The same id resolves by the type of the field: "wheel" fills `object` with the scene
        // object and `targets` with its Target component. Between them the references lead to a
        // child, to the tree's own root and out of the tree, so a copy has to handle all three.
        LoadClean(R"([
            {"id": "car", "name": "Car", "tag": "Vehicle", "layer": 3, "transform": {"position": [1, 0, 0]},
             "components": [{"type": "engine::contenttest::Kinds", "count": 5, "label": "car",
                             "object": {"ref": "wheel"}, "target": {"ref": "outside"},
                             "targets": [{"ref": "wheel"}], "path": [{"marker": {"ref": "car"}}]}],
             "children": [{"id": "wheel", "name": "Wheel", "transform": {"position": [0, -1, 0]},
                           "components": [{"type": "engine::contenttest::Target", "value": 7}]}]},
            {"id": "outside", "name": "Outside", "components": [{"type": "engine::contenttest::Target"}]}
        ])");
        return SceneObject::Find("Car");
    }
};

TEST_F(Instantiating, ALiveTreeCopiesDesignerFieldsAndRemapsReferencesIntoTheCopy) {
    SceneObject* car = MakeCar();
    // `hits` does not appear in the content. Had it been copied as a designer field, the copy
    // would show 12 and not the expected 0.
    car->GetComponent<Kinds>()->hits = 12;  // run-time state
    SceneObject* copy = Instantiate(car);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, car);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->tag(), "Vehicle");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 0, 0));

    const Kinds& kinds = *copy->GetComponent<Kinds>();
    SceneObject& wheel = copy->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(wheel.name(), "Wheel");
    EXPECT_EQ(wheel.transform().localPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(wheel.GetComponent<Target>()->value, 7);
    EXPECT_EQ(kinds.count, 5);
    EXPECT_EQ(kinds.label, "car");
    EXPECT_EQ(kinds.hits, 0);
    // Looks at the moment of Awake as well, so a copy that carried the 12 and cleared it
    // afterwards would not pass.
    EXPECT_EQ(Awakened().hitsAtAwake, 0);
    // Wheel and Car belong to the copied tree, so these references must lead to the new objects.
    // "Outside" was not copied, so `target` still leads to the one in the scene.
    EXPECT_EQ(kinds.object.Get(), &wheel);
    EXPECT_EQ(kinds.targets[0].Get(), wheel.GetComponent<Target>());
    EXPECT_EQ(kinds.path[0].marker.Get(), copy);
    EXPECT_EQ(kinds.target.Get(), SceneObject::Find("Outside")->GetComponent<Target>());
    // The original is untouched.
    EXPECT_EQ(car->GetComponent<Kinds>()->object.Get(), &car->transform().GetChild(0)->sceneObject());
}

TEST_F(Instantiating, PlacesTheCopyInWorldSpaceUnderTheParent) {
    SceneObject* car = MakeCar();
    SceneObject* parent = SceneObject::Create("Parent", scene_);
    parent->transform().SetPosition({0, 10, 0});
    // Position and rotation are given in world space although a parent is passed; the local values
    // follow from the parent.
    SceneObject* copy = Instantiate(car, Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0), &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->scene(), scene_);
    EXPECT_NEAR(copy->transform().position().x, 5.0f, 1e-5f);
    // The parent stands at y = 10 and the copy at world y = 0, so its local y is 0 - 10 = -10.
    EXPECT_NEAR(copy->transform().localPosition().y, -10.0f, 1e-5f);
    // The angle goes through a quaternion and back, so the tolerance is wider than for the
    // positions.
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Instantiating, AnInactiveOriginalGivesAnInactiveCopyThatWakesOnlyWhenActivated) {
    SceneObject* car = MakeCar();
    car->SetActive(false);
    // The original woke while the scene loaded. Clearing the record here makes the counts below
    // speak of the copy alone.
    Awakened() = {};
    SceneObject* copy = Instantiate(car);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->GetComponent<Kinds>()->awakened());
    EXPECT_EQ(Awakened().count, 0);
    copy->SetActive(true);
    // SetActive runs the postponed Awake at once, and the copy's reference is already in place by
    // then.
    EXPECT_EQ(Awakened().count, 1);
    EXPECT_TRUE(Awakened().targetSetAtAwake);
}

TEST_F(Instantiating, AComponentAnswersTheCopysMatchingComponent) {
    SceneObject* car = MakeCar();
    const Target* wheelTarget = car->transform().GetChild(0)->sceneObject().GetComponent<Target>();
    // Copies the object the component sits on, not the whole car: the result belongs to
    // "Wheel(Clone)". The answer is the component of the copy that corresponds to the one passed
    // in.
    Target* copy = Instantiate(wheelTarget);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, wheelTarget);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->sceneObject().name(), "Wheel(Clone)");
}

TEST_F(Instantiating, ATemplateBuildsAFreshTreeEachTime) {
    // Both copies are built from the same id "wheel", so each must resolve it within its own tree
    // and not find the other copy's child.
    Write("templates/car.template.json", R"({"name": "Car", "transform": {"scale": [2, 2, 2]},
        "components": [{"type": "engine::contenttest::Chunk", "spline": {"ref": "wheel"}}],
        "children": [{"id": "wheel", "name": "Wheel", "components": [{"type": "engine::contenttest::Target"}]}]})");
    const TemplateRef car = Templates::Load("car");
    ASSERT_TRUE(car);
    // The given position applies to this copy; the other one, made without a position, is used to
    // check that the scale from the file is kept.
    SceneObject* one = Instantiate(car, Vector3(0, 0, 3), Quaternion::identity());
    SceneObject* two = Instantiate(car);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->name(), "Car(Clone)");
    EXPECT_EQ(one->transform().position(), Vector3(0, 0, 3));
    EXPECT_EQ(two->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(one->GetComponent<Chunk>()->spline->sceneObject().transform().parent(), &one->transform());
    EXPECT_EQ(two->GetComponent<Chunk>()->spline->sceneObject().transform().parent(), &two->transform());
}

TEST_F(Instantiating, EveryCopyOfATemplateGetsItsContentValuesWhateverBecameOfEarlierCopies) {
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning"})");
    Write("templates/wheel.template.json", R"({"name": "Spare"})");
    // `small` is left out so that its default can be checked, and "enabled" is false so that
    // enabling an earlier copy would show in a later one.
    Write("templates/car.template.json", R"({"name": "Car",
        "components": [{"type": "engine::contenttest::Kinds", "enabled": false, "count": 5, "label": "car",
                        "offset": [1, 2, 3], "mode": "PingPong", "numbers": [4, 5, 6], "waypoint": {"wait": 3},
                        "path": [{"position": [0, 0, 9], "marker": {"ref": "wheel"}}], "object": {"ref": "wheel"},
                        "targets": [{"ref": "wheel"}], "tuning": {"asset": "GameSettings"},
                        "spawn": {"template": "wheel"}}],
        "children": [{"id": "wheel", "name": "Wheel", "transform": {"position": [0, -1, 0], "rotation": [0, 90, 0]},
                      "components": [{"type": "engine::contenttest::Target", "value": 7}]}]})");
    const TemplateRef car = Templates::Load("car");
    ASSERT_TRUE(car);
    SceneObject* first = Instantiate(car);
    SceneObject* second = Instantiate(car);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Held by value because `first` is destroyed before the comparison. Later copies must match it
    // exactly, while the angle derived from it is compared with a tolerance.
    const Quaternion firstRotation = first->transform().GetChild(0)->localRotation();
    EXPECT_NEAR(first->transform().GetChild(0)->localEulerAngles().y, 90.0f, 1e-3f);
    // Run-time changes to earlier copies' transforms and designer fields must not reach later copies.
    for (SceneObject* earlier : {first, second}) {
        // Each value set here differs from the content, for example 99 against 5 and a fourth
        // number after 4, 5, 6, so a copy taken from a changed instance would fail below.
        earlier->transform().GetChild(0)->SetLocalPosition({5, 5, 5});
        Kinds& changed = *earlier->GetComponent<Kinds>();
        changed.count = 99;
        changed.label = "changed";
        changed.numbers.push_back(1);
        changed.waypoint.wait = 0;
        changed.SetEnabled(true);
    }
    // `third` is built while the changed copies still exist and `fourth` after they are destroyed,
    // so the template may rely neither on their values nor on their being alive.
    SceneObject* third = Instantiate(car);
    Object::DestroyImmediate(first);
    Object::DestroyImmediate(second);
    SceneObject* fourth = Instantiate(car);
    for (SceneObject* copy : {third, fourth}) {
        ASSERT_NE(copy, nullptr);
        const Kinds& kinds = *copy->GetComponent<Kinds>();
        SceneObject& wheel = copy->transform().GetChild(0)->sceneObject();
        EXPECT_FALSE(kinds.enabled());
        EXPECT_EQ(kinds.count, 5);
        EXPECT_EQ(kinds.label, "car");
        EXPECT_EQ(kinds.offset, Vector3(1, 2, 3));
        EXPECT_EQ(kinds.mode, Mode::PingPong);
        EXPECT_EQ(kinds.numbers, (std::vector<int>{4, 5, 6}));
        EXPECT_FLOAT_EQ(kinds.waypoint.wait, 3.0f);
        EXPECT_EQ(kinds.small, 1) << "a field content leaves out keeps its default";
        ASSERT_EQ(kinds.path.size(), 1u);
        EXPECT_EQ(kinds.path[0].position, Vector3(0, 0, 9));
        EXPECT_EQ(kinds.path[0].marker.Get(), &wheel) << "references resolve inside each copy";
        EXPECT_EQ(kinds.object.Get(), &wheel);
        ASSERT_EQ(kinds.targets.size(), 1u);
        EXPECT_EQ(kinds.targets[0].Get(), wheel.GetComponent<Target>());
        EXPECT_EQ(wheel.GetComponent<Target>()->value, 7);
        EXPECT_EQ(wheel.transform().localPosition(), Vector3(0, -1, 0));
        EXPECT_EQ(wheel.transform().localRotation(), firstRotation);
        // Assets and templates are shared and not copied with the tree: the fields hold the same
        // ones that loading by name returns.
        EXPECT_EQ(kinds.tuning, Resources::Load<Tuning>("GameSettings"));
        EXPECT_EQ(kinds.spawn, Templates::Load("wheel"));
    }
}

TEST_F(Instantiating, ATemplateWithAProblemIsRefusedAtEveryCopyNamingTheFileAndField) {
    Write("templates/car.template.json", R"({"name": "Car",
        "components": [{"type": "engine::contenttest::Kinds", "count": 5, "object": {"ref": "nowhere"}}]})");
    // Loading succeeds although the reference has no target; the fault is reported when a copy is
    // built.
    const TemplateRef car = Templates::Load("car");
    ASSERT_TRUE(car);
    const Scene& scene = *SceneManager::activeScene();
    // Taken before the first attempt, so a half-built tree left in the scene would raise the
    // count.
    const std::size_t roots = scene.rootCount();
    const std::string problem = "assets/templates/car.template.json: Car \u203A Kinds.object: no object with id \"nowhere\"";
    // Repeated to show that the refusal and its message do not depend on being the first attempt.
    // The log capture lives for one pass, so the count of 1 applies to each attempt.
    for (int copy = 0; copy < 3; ++copy) {
        LogCapture log;
        EXPECT_EQ(Instantiate(car), nullptr) << copy;
        EXPECT_EQ(log.Count(LogLevel::Error, problem), 1u) << copy;
        EXPECT_EQ(scene.rootCount(), roots) << copy;
    }
}

TEST_F(Instantiating, AnAsleepCopyIsBuiltWholeAndAwakensOnlyAtWakeWithItsTreeAlreadyActive) {
    Write("templates/car.template.json", R"({"name": "Car",
        "components": [{"type": "engine::contenttest::Kinds", "object": {"ref": "wheel"}, "count": 3}],
        "children": [{"id": "wheel", "name": "Wheel", "components": [{"type": "engine::contenttest::Target"}]}]})");
    // The assignment inside the call sets scene_ before the parent is created in it; "Later" is
    // put in the same scene further down.
    SceneObject* parent = SceneObject::Create("Parent", scene_ = SceneManager::CreateScene("Test"));
    SceneObject* copy = InstantiateAsleep(Templates::Load("car"), Vector3(0, 5, 0), Quaternion::identity(), &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Car(Clone)");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().position(), Vector3(0, 5, 0));
    EXPECT_FALSE(copy->activeSelf());
    const Kinds* kinds = copy->GetComponent<Kinds>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count, 3) << "fields are read when it is built";
    EXPECT_EQ(Awakened().count, 0);
    // Serial 0 marks a component that has not been activated; waking gives it a larger one.
    EXPECT_EQ(kinds->activationSerial(), 0u);

    // Something made after the asleep copy but before its waking goes first in the update order.
    SceneObject* later = SceneObject::Create("Later", scene_);
    const Target* made = later->AddComponent<Target>();
    // `made` took its serial while the copy was asleep. Waking hands out the next ones, first to
    // Kinds on the root and then to Target on the child, so the order is made, kinds, wheel.
    Wake(*copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(Awakened().count, 1);
    EXPECT_TRUE(Awakened().objectActiveAtAwake) << "the whole tree is active before its first Awake";
    EXPECT_GT(kinds->activationSerial(), made->activationSerial());
    EXPECT_GT(copy->transform().GetChild(0)->sceneObject().GetComponent<Target>()->activationSerial(),
              kinds->activationSerial());
}

TEST_F(Instantiating, EveryComponentOfAnAsleepCopyIsPreparedOnceWithItsFieldsSetAndNoneAwake) {
    // The counts 3 and 4 differ, so their sum of 7 shows that both components were prepared with
    // fields set; one alone would give 3 or 4.
    Write("templates/pair.template.json", R"({"name": "Pair",
        "components": [{"type": "engine::contenttest::Kinds", "count": 3}],
        "children": [{"name": "Off", "active": false,
                      "components": [{"type": "engine::contenttest::Kinds", "count": 4}]}]})");
    Transform& parent = SceneObject::Create("Parent", scene_ = SceneManager::CreateScene("Test"))->transform();
    // This ordinary copy also contains the switched-off child, and that child is not prepared
    // either.
    ASSERT_NE(Instantiate(Templates::Load("pair"), &parent), nullptr);
    EXPECT_EQ(Awakened().prepared, 0) << "a copy woken as it is made has nothing to prepare";
    // Clears the Awake caused by the copy above, so that the count after Wake comes from the
    // second copy alone.
    Awakened() = {};

    SceneObject* copy = InstantiateAsleep(Templates::Load("pair"), &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Awakened().prepared, 2) << "the switched-off child's component too";
    EXPECT_EQ(Awakened().countsAtPrepare, 3 + 4) << "fields are set before";
    EXPECT_EQ(Awakened().awakenedAtPrepare, 0);
    Wake(*copy);
    // Two were prepared but one wakes: the child "Off" is inactive in its content and stays so
    // when the root is woken.
    EXPECT_EQ(Awakened().count, 1);
    EXPECT_EQ(Awakened().prepared, 2) << "waking prepares nothing again";
}

TEST_F(Instantiating, ASceneLoadPreparesWhatItLeavesSwitchedOffAndOnlyThat) {
    // The counts 3, 10, 20 and 1000 are chosen so that the sum tells which components were
    // prepared: 33 without the awake one, 1033 with it.
    Write("templates/pair.template.json", R"({"name": "Pair",
        "components": [{"type": "engine::contenttest::Kinds", "count": 3}]})");
    // An object off in its content, a child of it, a template instance switched off, and one awake.
    const Scene& scene = LoadClean(R"([
        {"name": "Off", "active": false, "components": [{"type": "engine::contenttest::Kinds", "count": 10}],
         "children": [{"name": "Under", "components": [{"type": "engine::contenttest::Kinds", "count": 20}]}]},
        {"template": "pair", "name": "Hidden", "active": false},
        {"name": "On", "components": [{"type": "engine::contenttest::Kinds", "count": 1000}]}
    ])");
    // "Under" is not switched off itself but lies below an inactive parent, and it counts as left
    // off too.
    EXPECT_EQ(Awakened().prepared, 3);
    EXPECT_EQ(Awakened().countsAtPrepare, 10 + 20 + 3) << "fields are set before, the awake one is left out";
    EXPECT_EQ(Awakened().count, 1) << "only the awake one woke; the prepared ones wait";
    ASSERT_EQ(scene.rootCount(), 3u);
    // "Off" wakes together with "Under", and "Hidden" wakes by itself, which adds 3 to the 1
    // already awake. "On" is active already, so it does not wake again.
    for (SceneObject* root : scene.roots()) root->SetActive(true);
    EXPECT_EQ(Awakened().count, 4);
    EXPECT_EQ(Awakened().prepared, 3) << "waking prepares nothing again";
}

TEST_F(Instantiating, ACopiedTemplateReferenceAndAssetPointerKeepTheirTargets) {
    Write("resources/GameSettings.asset.json", R"({"type": "engine::contenttest::Tuning"})");
    Write("templates/car.template.json", R"({"name": "Car"})");
    LoadClean(R"([{"id": "a", "components": [{"type": "engine::contenttest::Kinds",
                   "tuning": {"asset": "GameSettings"}, "spawn": {"template": "car"}}]}])");
    // The entry has an id and no name, and it is found by the id.
    const SceneObject* copy = Instantiate(SceneObject::Find("a"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Kinds>()->tuning, Resources::Load<Tuning>("GameSettings"));
    EXPECT_EQ(copy->GetComponent<Kinds>()->spawn, Templates::Load("car"));
}

TEST_F(Instantiating, AnAssetCopyIsOwnedByTheCallerAndIndependent) {
    Write("resources/GameSettings.asset.json",
          R"({"type": "engine::contenttest::Tuning", "lives": 4, "route": {"points": [{"wait": 3}]}})");
    const Tuning* original = Resources::Load<Tuning>("GameSettings");
    ASSERT_NE(original, nullptr);
    // The caller owns the copy through the unique_ptr, unlike the loaded original, which is
    // reached through a plain pointer.
    std::unique_ptr<Tuning> copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "GameSettings(Clone)");
    EXPECT_EQ(copy->lives, 4);
    ASSERT_EQ(copy->route.points.size(), 1u);
    // The change is made inside a vector within a nested field, so an original that shared this
    // data would now read 10 and not 3.
    copy->route.points[0].wait = 10;
    EXPECT_FLOAT_EQ(original->route.points[0].wait, 3.0f);
    // Loading by name must still answer the original: the copy does not take its place in the
    // cache.
    EXPECT_EQ(Resources::Load<Tuning>("GameSettings"), original);
}

TEST_F(Instantiating, AnUnregisteredComponentRefusesTheCopyAndLeavesNothing) {
    // Declared locally and not registered, so the copy has no type information from which to
    // rebuild it.
    struct Unregistered : Behaviour {};
    SceneObject* original = SceneObject::Create("Odd", scene_ = SceneManager::CreateScene("Test"));
    original->AddComponent<Unregistered>();
    // Counted with "Odd" already in the scene, so an unchanged number means that no part of the
    // copy stayed.
    const std::size_t roots = scene_->rootCount();
    LogCapture log;
    EXPECT_EQ(Instantiate(original), nullptr);
    EXPECT_EQ(scene_->rootCount(), roots);
    EXPECT_EQ(log.Count(LogLevel::Error, "Instantiate \"Odd\": its component"), 1u);
}

}  // namespace
}  // namespace engine::contenttest
