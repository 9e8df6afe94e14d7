/*
 * Exercises the static helpers for layers, components, child lists and delayed destruction on a
 * live object tree. The fixture holds a simulation and a root object, and Child hangs further
 * objects below it. Tests that destroy something keep a Ref, which turns false once its object is
 * gone, and run one frame to let the destruction take place.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/extensions/LayerMaskX.h"
#include "tarvo-tools/core/extensions/ObjectX.h"
#include "tarvo-tools/core/extensions/SceneObjectX.h"
#include "tarvo-tools/core/extensions/TransformX.h"

namespace {

using namespace TarvoTools::Core::Extensions;

struct Marker : engine::Behaviour {};

class SceneObjectXTest : public testing::Test {
protected:
    engine::SceneObject* Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->transform().SetParent(&parent.transform());
        return child;
    }

    // Members are constructed in declaration order, so the simulation exists before the root
    // object is created.
    engine::Simulation simulation;
    engine::SceneObject* root = engine::SceneObject::Create("Root");
};

TEST_F(SceneObjectXTest, SetLayerReachesDescendantsOnlyWhenAsked) {
    engine::SceneObject* child = Child(*root, "A");
    engine::SceneObject* grandChild = Child(*child, "B");
    // Without the flag the layer stays on the root alone, so the grandchild keeps layer 0. The
    // second call reaches two levels down, beyond the direct children.
    SceneObjectX::SetLayer(*root, 4, false);
    EXPECT_EQ(root->layer(), 4);
    EXPECT_EQ(grandChild->layer(), 0);
    SceneObjectX::SetLayer(*root, 6, true);
    EXPECT_EQ(child->layer(), 6);
    EXPECT_EQ(grandChild->layer(), 6);
}

TEST_F(SceneObjectXTest, GetOrAddComponentAddsOnce) {
    Marker& first = SceneObjectX::GetOrAddComponent<Marker>(*root);
    EXPECT_EQ(&SceneObjectX::GetOrAddComponent<Marker>(*root), &first);
}

TEST_F(SceneObjectXTest, ClosestActiveComponentWinsAndTiesGoToTheFirst) {
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>({0, 0, 0}), nullptr);
    engine::SceneObject* near = engine::SceneObject::Create("Near");
    engine::SceneObject* tie = engine::SceneObject::Create("Tie");
    engine::SceneObject* hidden = engine::SceneObject::Create("Hidden");
    near->transform().SetPosition({2, 0, 0});
    tie->transform().SetPosition({-2, 0, 0});
    hidden->transform().SetPosition({0.5f, 0, 0});
    auto* nearMarker = near->AddComponent<Marker>();
    tie->AddComponent<Marker>();
    hidden->AddComponent<Marker>();
    // At distance 0.5 this object would win if inactive ones were considered. The other two are
    // both 2 away from the origin, so the one set up first is expected.
    hidden->SetActive(false);
    EXPECT_EQ(SceneObjectX::FindClosestObjectsOfType<Marker>({0, 0, 0}), nearMarker);
}

TEST_F(SceneObjectXTest, ChildrenOfTypeAndTheirDestructionAtTheEndOfTheFrame) {
    engine::SceneObject* a = Child(*root, "A");
    engine::SceneObject* b = Child(*root, "B");
    // Sits one level deeper, so a count of 2 below shows that only direct children are listed.
    Child(*b, "Grandchild");
    a->AddComponent<Marker>();
    EXPECT_EQ(TransformX::GetOnlyChildren(root->transform()).size(), 2u);
    ASSERT_EQ(TransformX::GetOnlyChildrenOfType<Marker>(root->transform()).size(), 1u);

    engine::Ref<engine::SceneObject> refA(a), refB(b);
    TransformX::SafeDestroyChildrenOfType<Marker>(root->transform(), true);
    EXPECT_TRUE(refA) << "destroyed at the end of the frame, not at once";
    simulation.RunFrames(1);
    EXPECT_FALSE(refA);
    EXPECT_TRUE(refB);
    // The object without a Marker survived the typed call and is removed by this untyped one.
    TransformX::SafeDestroyChildren(root->transform());
    simulation.RunFrames(1);
    EXPECT_FALSE(refB);
    EXPECT_EQ(root->transform().childCount(), 0u);
}

TEST_F(SceneObjectXTest, SafeDestroyReturnsNullAndWaitsForTheFrameEnd) {
    engine::Ref<engine::SceneObject> ref(root);
    EXPECT_EQ(ObjectX::SafeDestroy(root, true), nullptr);
    EXPECT_TRUE(ref);
    simulation.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST(LayerMaskX, ContainsReadsTheLayerBit) {
    EXPECT_TRUE(LayerMaskX::Contains(1 << 3, 3));
    EXPECT_FALSE(LayerMaskX::Contains(1 << 3, 2));
    // Layer 31 is the sign bit, so the mask is a negative number and the test must not depend on
    // its sign.
    EXPECT_TRUE(LayerMaskX::Contains(static_cast<std::int32_t>(0x80000000u), 31));
    // The mask has all 32 bits set, yet layer 32 lies outside 0 to 31. It needs a range check,
    // because shifting a 32-bit value by 32 is undefined in C++.
    EXPECT_FALSE(LayerMaskX::Contains(-1, 32));
}

}  // namespace
