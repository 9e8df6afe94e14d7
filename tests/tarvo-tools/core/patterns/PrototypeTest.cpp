/*
 * Checks a component that acts as the template and the pool for its own copies. Clone on the
 * template returns the copy pooled last, or a new one if none is left, and Unclone on a copy
 * switches it off and gives it back to its template. Popup counts the two hooks, which shows
 * whether a call took effect or was ignored.
 */
#include <gtest/gtest.h>

#include "engine/content/TypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/Prototype.h"

namespace PrototypeTests {

using namespace TarvoTools::Core::DesignPatterns;

struct Popup : Prototype<Popup> {
    int clones = 0;
    int unclones = 0;
    // Runs for new and for reused copies alike, so a copy lent out twice has a count of 2.
    void OnClone() override { ++clones; }
    void OnUnclone() override { ++unclones; }
};

}  // namespace PrototypeTests

ENGINE_REGISTER_TYPE(PrototypeTests::Popup) { type.Base<engine::Behaviour>(); }

namespace PrototypeTests {

using engine::Vector3;

class PrototypeTest : public ::testing::Test {
protected:
    engine::Simulation sim;
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    // MakeTemplate reads panel, so panel must be declared, and thereby constructed, before this
    // member.
    Popup* original = MakeTemplate();

    Popup* MakeTemplate() {
        engine::SceneObject* o = engine::SceneObject::Create("Popup");
        o->transform().SetParent(&panel->transform(), false);
        o->transform().SetLocalPosition({1, 2, 3});
        o->transform().SetLocalEulerAngles({0, 90, 0});
        o->transform().SetLocalScale({2, 2, 2});
        return o->AddComponent<Popup>();
    }
};

TEST_F(PrototypeTest, TemplateHidesItselfWhenItStarts) {
    EXPECT_TRUE(original->IsOriginal());
    EXPECT_EQ(original->Original(), original);
    // Hiding happens when the component starts, so it takes a frame to see it. Tests that skip
    // this step clone from a template that is still active.
    sim.RunFrames(1);
    EXPECT_FALSE(original->sceneObject().activeSelf());
}

TEST_F(PrototypeTest, CloneOfAnEmptyPoolIsANewActiveCopyAtTheTemplatesLocalPlacement) {
    // The template is hidden by now, so the checks below also show that Clone activates the copy
    // of an inactive object.
    sim.RunFrames(1);
    Popup* copy = original->Clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_FALSE(copy->IsOriginal());
    EXPECT_EQ(copy->Original(), original);
    EXPECT_TRUE(copy->sceneObject().activeInHierarchy());
    EXPECT_EQ(copy->clones, 1);
    const engine::Transform& placed = copy->transform();
    EXPECT_EQ(placed.parent(), &panel->transform());
    EXPECT_EQ(placed.localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(placed.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(placed.localScale(), Vector3(2, 2, 2));
    // Gives the copy its own start, the moment at which a template would hide.
    sim.RunFrames(1);
    EXPECT_TRUE(copy->sceneObject().activeSelf()) << "a copy does not hide itself when it starts";
}

TEST_F(PrototypeTest, UnclonedCopyComesBackAsItWasLeft) {
    Popup* copy = original->Clone();
    copy->transform().SetLocalPosition({9, 9, 9});
    copy->Unclone();
    EXPECT_FALSE(copy->sceneObject().activeSelf());
    EXPECT_EQ(copy->unclones, 1);
    EXPECT_EQ(original->PoolClones().size(), 1u);

    // Counted after the copy went back, so an equal count later proves that it was reused.
    const std::size_t objects = panel->transform().childCount();
    EXPECT_EQ(original->Clone(), copy);
    EXPECT_EQ(panel->transform().childCount(), objects) << "no new copy was made";
    EXPECT_EQ(copy->transform().localPosition(), Vector3(9, 9, 9)) << "placement is not reset";
    EXPECT_EQ(copy->clones, 2);
}

TEST_F(PrototypeTest, PoolIsLastInFirstOut) {
    Popup* a = original->Clone();
    Popup* b = original->Clone();
    a->Unclone();
    b->Unclone();
    EXPECT_EQ(original->Clone(), b);
    EXPECT_EQ(original->Clone(), a);
}

TEST_F(PrototypeTest, UncloneOfTheTemplateOrOfAPooledCopyDoesNothing) {
    // If the template entered its own pool, a later Clone would hand out the template itself.
    original->Unclone();
    EXPECT_TRUE(original->PoolClones().empty());
    EXPECT_EQ(original->unclones, 0);

    Popup* copy = original->Clone();
    copy->Unclone();
    // The second call finds the copy already pooled and runs no hook, so both counts stay at 1.
    copy->Unclone();
    EXPECT_EQ(original->PoolClones().size(), 1u) << "a copy pooled twice would be handed out twice";
    EXPECT_EQ(copy->unclones, 1);
}

TEST_F(PrototypeTest, DestroyingTheTemplateTakesItsPooledCopiesButNotThoseHandedOut) {
    const engine::Ref<Popup> pooled(original->Clone());
    // The first copy is still out at this point, so this is a second object. Only the first goes
    // back to the pool, which leaves one copy in each state when the template is destroyed.
    const engine::Ref<Popup> handedOut(original->Clone());
    pooled->Unclone();
    engine::Object::Destroy(&original->sceneObject());
    sim.RunFrames(1);
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(handedOut);
    EXPECT_TRUE(handedOut->IsOriginal()) << "with its template gone, a copy counts as a template";
}

TEST_F(PrototypeTest, DestroyedPooledCopyIsSkippedByTheNextClone) {
    Popup* gone = original->Clone();
    gone->Unclone();
    // Destroys the copy at once while the pool still has an entry for it. Clone must pass over
    // that entry and make a new copy.
    engine::Object::DestroyImmediate(&gone->sceneObject());
    Popup* copy = original->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->sceneObject().activeSelf());
}

TEST(PrototypeUi, CopyTakesTheTemplatesAnchorsPivotAndSize) {
    engine::Simulation sim;
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
    engine::SceneObject* item = engine::SceneObject::CreateUI("Item");
    item->transform().SetParent(&canvas->transform(), false);
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform. The copy is
    // tested with dynamic_cast instead, because its kind of transform is part of what is being
    // proved.
    auto& rect = static_cast<engine::RectTransform&>(item->transform());
    rect.SetAnchorMin({0.1f, 0.2f});
    rect.SetAnchorMax({0.9f, 0.8f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({40.0f, 30.0f});
    Popup* copy = item->AddComponent<Popup>()->Clone();
    ASSERT_NE(copy, nullptr);
    const auto* copied = dynamic_cast<const engine::RectTransform*>(&copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->anchorMin(), engine::Vector2(0.1f, 0.2f));
    EXPECT_EQ(copied->anchorMax(), engine::Vector2(0.9f, 0.8f));
    EXPECT_EQ(copied->pivot(), engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(copied->sizeDelta(), engine::Vector2(40.0f, 30.0f));
    EXPECT_EQ(copied->parent(), &canvas->transform());
}

}  // namespace PrototypeTests
