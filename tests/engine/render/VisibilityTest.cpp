/*
 * Runs a simulated scene frame by frame and checks which mesh renderers the cameras are judged to
 * see. A typical test places unit cubes through the fixture, calls sim.RunFrames so that a
 * visibility pass judges them, then reads isVisible() or the hook counts of the recorder beside
 * the cube. After an edit to a transform, mesh, layer or camera the tests run another frame before
 * expecting a new answer, while switching a renderer off hides it at once. FrustumMargin works on
 * a Frustum directly, without a scene. The last tests cover which renderers get a slot in
 * Visibility and hooks that change the scene during a pass.
 */
#include "VisibilityTestSupport.h"

#include <string>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/Visibility.h"

namespace engine::rendertest {
namespace {

struct PlacementCase {
    // Printed when a check fails. It is free text with spaces, so it can't serve as the test's
    // name.
    const char* what;
    // Centre of the unit cube in world space; its faces lie 0.5 to either side.
    Vector3 position;
    bool visible;
};

// Joins the scene fixture with a parameter, so every placement gets a fresh simulation and camera.
class VisibilityPlacement : public VisibilityTest, public ::testing::WithParamInterface<PlacementCase> {};

// The cube's nearest edge decides, not its centre. At x = 4 it starts at 3.5, while the view
// reaches about 3.41 at the cube's back face, z = 10.5, so it is missed; at x = 3.5 it starts at
// 3.0 and is seen. Along z, a centre at 1001 starts at 1000.5, past the far plane at 1000, and one
// at -0.25 ends at 0.25, short of the near plane at 0.3.
TEST_P(VisibilityPlacement, WorldBoundsAgainstTheFrustum) {
    const MeshRenderer* cube = Cube(GetParam().position);
    // isVisible() is false until a pass has run, so without this frame the visible cases would
    // fail.
    sim.RunFrames(1);
    EXPECT_EQ(cube->isVisible(), GetParam().visible) << GetParam().what;
}

// At distance 10 the view reaches tan(30°) × 10 ≈ 5.77 up and 5.77 × 1080 / 1920 ≈ 3.25 sideways.
INSTANTIATE_TEST_SUITE_P(Cases, VisibilityPlacement,
                         ::testing::Values(PlacementCase{"straight ahead", {0.0f, 0.0f, 10.0f}, true},
                                           PlacementCase{"behind the camera", {0.0f, 0.0f, -10.0f}, false},
                                           PlacementCase{"beyond the far plane", {0.0f, 0.0f, 1001.0f}, false},
                                           PlacementCase{"just inside the far plane", {0.0f, 0.0f, 1000.2f}, true},
                                           PlacementCase{"off to the right", {4.0f, 0.0f, 10.0f}, false},
                                           PlacementCase{"half over the right edge", {3.5f, 0.0f, 10.0f}, true},
                                           PlacementCase{"above the top edge", {0.0f, 7.0f, 10.0f}, false},
                                           PlacementCase{"half over the top edge", {0.0f, 6.2f, 10.0f}, true},
                                           PlacementCase{"across the near plane", {0.0f, 0.0f, 0.0f}, true},
                                           PlacementCase{"short of the near plane", {0.0f, 0.0f, -0.25f}, false}),
                         [](const ::testing::TestParamInfo<PlacementCase>& tested) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the index stands in for the description.
                             return "Case" + std::to_string(tested.index);
                         });

// Under the identity the planes lie at distance 1 from the origin, so the margins can be worked
// out by hand. Bounds takes a centre and a full size: x = 3 with size 0.5 starts at 2.75, which is
// 1.75 beyond the right plane. The box below ends at y = -3, 2 past the bottom plane at -1, and
// the inside box reaches z = 0.6, leaving 0.4 to the far plane.
TEST(FrustumMargin, HowFarThePlanesMayMoveBeforeTheAnswerChanges) {
    // The identity as world-to-clip: the cube -1..1 on every axis.
    const Frustum frustum(Matrix4x4::identity());
    struct Case {
        const char* what;
        Bounds box;
        // Plane the test begins with. The first two cases share a box and an expected answer but
        // differ here, so neither side nor margin may depend on it.
        std::uint8_t firstPlane;
        Frustum::Side side;
        // Gap to the plane the box is behind or, for a box inside, the distance to the nearest
        // plane; 0 when it straddles one.
        float margin;
    };
    const Case cases[] = {
        {"beyond the right plane, first plane another", Bounds({3.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f}), 4, Frustum::Side::Outside, 1.75f},
        {"beyond the right plane, tested first", Bounds({3.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f}), 1, Frustum::Side::Outside, 1.75f},
        {"below the bottom plane", Bounds({0.0f, -4.0f, 0.0f}, {1.0f, 2.0f, 1.0f}), 0, Frustum::Side::Outside, 2.0f},
        {"inside, nearest the far plane", Bounds({0.1f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.2f}), 0, Frustum::Side::Inside, 0.4f},
        {"across the right plane", Bounds({0.9f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}), 0, Frustum::Side::Across, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh copy for each call, so that every call starts from the case's plane whatever an
        // earlier one did to its argument.
        std::uint8_t first = c.firstPlane;
        // No case expects a negative margin, so a call that left this unwritten would fail even
        // where 0 is expected.
        float margin = -1.0f;
        EXPECT_EQ(frustum.Classify(c.box, first, margin), c.side) << c.what;
        EXPECT_NEAR(margin, c.margin, 1e-5f) << c.what;
        std::uint8_t plain = c.firstPlane;
        EXPECT_EQ(frustum.Classify(c.box, plain), c.side) << c.what;
        // Clearance: behind a plane, the same distance below zero; otherwise the least reach past a
        // plane, at least the margin of a box wholly inside.
        std::uint8_t cleared = c.firstPlane;
        const float clearance = frustum.Clearance(c.box, cleared);
        // The sign must agree with Intersects. The box across the right plane spans x = 0.65 to
        // 1.15 and counts as intersecting, so its clearance must not drop below zero.
        EXPECT_EQ(clearance >= 0.0f, frustum.Intersects(c.box)) << c.what;
        if (c.side == Frustum::Side::Outside) EXPECT_NEAR(clearance, -c.margin, 1e-5f) << c.what;
        else EXPECT_GE(clearance, c.margin) << c.what;
    }
}

// One cube is used throughout, so each frame starts from what the previous one remembered. The
// path goes straight from outside one plane to outside another, as well as in and out of view.
TEST_F(VisibilityTest, OneRendererMovedThroughEveryPlacementIsJudgedRightEachFrame) {
    // The pass remembers which plane left a renderer out last; moving it from outside one plane to
    // outside another, or inside, must never keep a stale answer.
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    const std::vector<PlacementCase> path = {
        {"off to the right", {4.0f, 0.0f, 10.0f}, false},    {"above the top edge", {0.0f, 7.0f, 10.0f}, false},
        {"behind the camera", {0.0f, 0.0f, -10.0f}, false},  {"straight ahead", {0.0f, 0.0f, 10.0f}, true},
        {"beyond the far plane", {0.0f, 0.0f, 1001.0f}, false}, {"half over the top edge", {0.0f, 6.2f, 10.0f}, true},
        {"off to the right", {4.0f, 0.0f, 10.0f}, false},    {"half over the right edge", {3.5f, 0.0f, 10.0f}, true}};
    // The second round starts from the last placement, which is in view, so its first step is a
    // change from seen to unseen instead of a first judgement.
    for (int round = 0; round < 2; ++round)
        for (const PlacementCase& step : path) {
            cube->transform().SetPosition(step.position);
            sim.RunFrames(1);
            EXPECT_EQ(cube->isVisible(), step.visible) << step.what << ", round " << round;
        }
}

// World bounds depend on more than the renderer's own transform: a pass must also pick up a moved
// parent and a replaced mesh.
TEST_F(VisibilityTest, MovingAParentOrChangingTheMeshIsSeenWithoutTouchingTheRenderer) {
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    Transform& parent = SceneObject::Create("Carrier")->transform();
    cube->transform().SetParent(&parent, true);
    sim.RunFrames(1);
    ASSERT_TRUE(cube->isVisible());

    // The cube keeps its offset of 10 from the parent, so its world z becomes 10 - 30 = -20.
    parent.SetPosition({0.0f, 0.0f, -30.0f});  // only the parent moves: the cube goes behind the camera
    sim.RunFrames(1);
    EXPECT_FALSE(cube->isVisible());
    parent.SetPosition({0.0f, 0.0f, 0.0f});
    sim.RunFrames(1);
    EXPECT_TRUE(cube->isVisible());

    // Off to the right, a unit cube is missed; the same object drawing a 10 × 10 plane is not.
    cube->transform().SetPosition({5.5f, 0.0f, 10.0f});
    sim.RunFrames(1);
    ASSERT_FALSE(cube->isVisible());
    // The cube's left face was at x = 5.0, out of view. A plane 10 wide centred at 5.5 starts at
    // 0.5, well inside.
    cube->SetMesh("Plane");
    sim.RunFrames(1);
    EXPECT_TRUE(cube->isVisible());
}

// worldBox must match the renderer's current worldBounds(), not the box the last pass used. A
// move, another mesh, a scaled parent and a new renderer all come after the last frame. No frame
// may run between them and the comparison, since a pass could refresh the boxes and hide a stale
// one.
TEST_F(VisibilityTest, TheBoxesTheBackEndCullsWithFollowWhatChangedSinceThePass) {
    MeshRenderer* moved = Cube({0.0f, 0.0f, 10.0f});
    MeshRenderer* reshaped = Cube({2.0f, 0.0f, 10.0f});
    Transform& carrier = SceneObject::Create("Carrier")->transform();
    MeshRenderer* carried = Cube({-2.0f, 0.0f, 10.0f});
    carried->transform().SetParent(&carrier, true);
    // Out of view and left untouched, so a slot that needs no update is compared too.
    Cube({4.0f, 0.0f, 10.0f});
    MeshRenderer* walking = Cube({0.0f, -2.0f, 12.0f});
    sim.RunFrames(2);
    // Judged in view by its bound at the last pass, its box left behind; moved again after it.
    walking->transform().SetPosition({0.0f, -1.0f, 12.0f});
    sim.RunFrames(1);
    ASSERT_TRUE(walking->isVisible());
    walking->transform().SetPosition({1.0f, 1.0f, 14.0f});
    // After the pass, before anything is drawn:
    moved->transform().SetPosition({30.0f, 5.0f, -40.0f});
    reshaped->SetMesh("Plane");
    // Scaling the parent by 3 takes the child from (-2, 0, 10) to (-6, 0, 30) and triples its
    // size, though nothing is called on the child.
    carrier.SetLocalScale({3.0f, 3.0f, 3.0f});
    const MeshRenderer* late = Cube({0.0f, 8.0f, 20.0f});
    const auto renderers = Visibility::renderers();
    // Without this flag the loop would also pass if the late renderer had no slot at all.
    bool lateFound = false;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // A slot can be empty, and then there is no renderer to compare with.
        if (!renderers[i]) continue;
        lateFound = lateFound || renderers[i] == late;
        const Bounds box = Visibility::worldBox(i);
        EXPECT_EQ(box, renderers[i]->worldBounds()) << "\"" << renderers[i]->name() << "\" in slot " << i;
    }
    EXPECT_TRUE(lateFound);
}

// Three frames in the same state must give one hook call, which tells a change apart from a
// repeated answer.
TEST_F(VisibilityTest, HooksFireOnlyWhenTheStateChanges) {
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    const VisibilityRecorder& recorder = RecorderOf(*cube);
    EXPECT_FALSE(cube->isVisible()) << "nothing is seen before the first pass";
    sim.RunFrames(3);
    EXPECT_EQ(recorder.becameVisible, 1);
    EXPECT_EQ(recorder.becameInvisible, 0);

    cube->transform().SetPosition({0.0f, 0.0f, -10.0f});
    sim.RunFrames(3);
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(recorder.becameVisible, 1);
    EXPECT_EQ(recorder.becameInvisible, 1);

    cube->transform().SetPosition({0.0f, 0.0f, 10.0f});
    sim.RunFrames(1);
    EXPECT_EQ(recorder.becameVisible, 2);
}

// The hooks follow the combined answer of the cameras, not that of each camera in turn.
TEST_F(VisibilityTest, VisibleWhileAnyCameraSeesItInvisibleOnlyWhenNoneDoes) {
    auto* second = SceneObject::Create("Second")->AddComponent<Camera>();
    second->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // looks down world −Z
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    const VisibilityRecorder& recorder = RecorderOf(*cube);
    sim.RunFrames(1);
    ASSERT_TRUE(cube->isVisible());

    cube->transform().SetPosition({0.0f, 0.0f, -10.0f});  // leaves the first, enters the second
    sim.RunFrames(1);
    EXPECT_TRUE(cube->isVisible());
    EXPECT_EQ(recorder.becameInvisible, 0) << "handing over between cameras is not a change";

    cube->transform().SetPosition({50.0f, 0.0f, 0.0f});  // beside both
    sim.RunFrames(1);
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(recorder.becameInvisible, 1);
}

// The cube stays inside the view volume throughout. Bit n of the mask stands for layer n, so ~(1
// << 9) leaves out layer 9 alone and 1 << 9 lets nothing else in.
TEST_F(VisibilityTest, CullingMaskDecidesWhichLayersACameraSees) {
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    cube->sceneObject().SetLayer(9);
    camera->cullingMask = ~(1 << 9);
    sim.RunFrames(1);
    EXPECT_FALSE(cube->isVisible()) << "layer 9 is masked out";
    camera->cullingMask = 1 << 9;
    sim.RunFrames(1);
    EXPECT_TRUE(cube->isVisible());
}

// At x = 6 the cube starts at 5.5, out of view; stretched by 6 along x it starts at 6 - 3 = 3.
// Stretched along z it starts at 5.5 again and, even at its far end z = 13, the view is only about
// 4.2 wide. Turning it 90° about y lays the length along x and brings the start back to 3.
TEST_F(VisibilityTest, ScaleAndRotationOfTheObjectPlaceTheBounds) {
    MeshRenderer* wide = Cube({6.0f, 0.0f, 10.0f});
    sim.RunFrames(1);
    ASSERT_FALSE(wide->isVisible());
    wide->transform().SetLocalScale({6.0f, 1.0f, 1.0f});  // reaches x = 3, inside the right edge
    sim.RunFrames(1);
    EXPECT_TRUE(wide->isVisible());
    wide->transform().SetLocalScale({1.0f, 1.0f, 6.0f});
    sim.RunFrames(1);
    EXPECT_FALSE(wide->isVisible());
    wide->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // the long side now runs along x
    sim.RunFrames(1);
    EXPECT_TRUE(wide->isVisible());
}

TEST_F(VisibilityTest, AnOrthographicCameraSeesAStraightBox) {
    camera->orthographic = true;
    camera->orthographicSize = 2.0f;  // 2 up and 2 × 1080 / 1920 = 1.125 sideways at any distance
    // Its near edge is at x = 1.0, under the 1.125 limit, and the distance of 500 does not alter
    // that.
    MeshRenderer* inside = Cube({1.5f, 0.0f, 500.0f});
    // Its lower face is at y = 2.1, just over the limit of 2. In perspective, at distance 20, it
    // would be well in view.
    MeshRenderer* outside = Cube({0.0f, 2.6f, 20.0f});
    sim.RunFrames(1);
    EXPECT_TRUE(inside->isVisible()) << "far away, but within the box";
    EXPECT_FALSE(outside->isVisible());
}

TEST_F(VisibilityTest, ViewMatrixOverrideIsWhatTheCameraSees) {
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    // The inverse of a pose turned 180° about y, with z negated because camera space looks along
    // -Z. The cube's world z of 10 turns to -10 and is negated to +10, which lies behind the
    // camera.
    camera->setWorldToCameraMatrix(
        Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
        Matrix4x4::TRS({0.0f, 0.0f, 0.0f}, Quaternion::Euler({0.0f, 180.0f, 0.0f}), Vector3::one()).inverse());
    sim.RunFrames(1);
    EXPECT_FALSE(cube->isVisible()) << "the overridden view looks the other way";
    // Returns to the view derived from the camera's transform, which was not touched meanwhile.
    camera->ResetWorldToCameraMatrix();
    sim.RunFrames(1);
    EXPECT_TRUE(cube->isVisible());
}

TEST_F(VisibilityTest, DisabledCamerasAndRenderersSeeNothing) {
    MeshRenderer* cube = Cube({0.0f, 0.0f, 10.0f});
    const VisibilityRecorder& recorder = RecorderOf(*cube);
    sim.RunFrames(1);
    ASSERT_TRUE(cube->isVisible());

    // No pass is needed here: by the time the call returns, the hook has run and the slot is gone.
    cube->SetEnabled(false);
    EXPECT_FALSE(cube->isVisible()) << "switching a seen renderer off hides it at once";
    EXPECT_EQ(recorder.becameInvisible, 1);
    EXPECT_EQ(Visibility::rendererCount(), 0u);
    sim.RunFrames(1);
    EXPECT_FALSE(cube->isVisible());

    cube->SetEnabled(true);
    sim.RunFrames(1);
    EXPECT_TRUE(cube->isVisible());
    // With the only camera off, the next pass reports the loss. The count of 2 is one for each
    // disappearance, so the frame run while the renderer was off added none.
    camera->SetEnabled(false);
    sim.RunFrames(1);
    EXPECT_FALSE(cube->isVisible()) << "no enabled camera, nothing seen";
    EXPECT_EQ(recorder.becameInvisible, 2);
}

// A renderer with a listener has a slot, while a plain one waits in unfollowed() until its
// isVisible() is read. Reading therefore changes the state under test, and the order of reads and
// counts matters.
TEST_F(VisibilityTest, WithoutADrawingBackEndOnlyWhatListensOrIsReadIsFollowed) {
    // Like Cube, but without the recorder, so nothing listens.
    const auto plain = [](const Vector3& at) {
        SceneObject* object = SceneObject::Create("Plain");
        object->transform().SetPosition(at);
        return object->AddComponent<MeshRenderer>();
    };
    MeshRenderer* seen = plain({0.0f, 0.0f, 10.0f});
    MeshRenderer* listened = Cube({0.0f, 0.0f, -10.0f});
    sim.RunFrames(1);
    EXPECT_EQ(Visibility::rendererCount(), 1u) << "only the listened renderer has a slot";
    ASSERT_EQ(Visibility::unfollowed().size(), 1u);

    // Created after the pass, so it must answer false although it lies in view.
    MeshRenderer* fresh = plain({0.0f, 1.0f, 10.0f});
    EXPECT_FALSE(fresh->isVisible()) << "no pass has judged it yet";
    EXPECT_TRUE(seen->isVisible()) << "answered from its box against the last pass's views";
    EXPECT_EQ(Visibility::rendererCount(), 3u) << "both read: followed from now on";
    seen->transform().SetPosition({0.0f, 0.0f, -10.0f});
    sim.RunFrames(1);
    EXPECT_FALSE(seen->isVisible());
    EXPECT_TRUE(fresh->isVisible());

    // The last listener going lets the renderer go; one coming back follows it from the pass's answer.
    Object::DestroyImmediate(&RecorderOf(*listened));
    // The other two are followed since they were read, so the one entry is the renderer that lost
    // its recorder.
    EXPECT_EQ(Visibility::unfollowed().size(), 1u);
    listened->transform().SetPosition({0.0f, 0.0f, 10.0f});
    // The renderer enters the view while unfollowed. It is not read here, because a read would
    // make it followed.
    sim.RunFrames(1);
    auto* recorder = listened->sceneObject().AddComponent<VisibilityRecorder>();
    EXPECT_TRUE(Visibility::unfollowed().empty());
    // The new recorder starts from the previous pass's answer, so this pass finds no change and
    // fires no hook.
    sim.RunFrames(1);
    EXPECT_TRUE(listened->isVisible());
    EXPECT_EQ(recorder->becameVisible, 0) << "it was seen already when the listener came";
    listened->transform().SetPosition({0.0f, 0.0f, -10.0f});
    sim.RunFrames(1);
    EXPECT_EQ(recorder->becameInvisible, 1);
}

// With nothing followed a pass only keeps the cameras; a read still gets the answer of that
// pass's views, not of where the camera went since.
TEST_F(VisibilityTest, WithNothingFollowedAReadIsAnsweredAgainstTheCamerasAsThePassFoundThem) {
    // Built without Cube, whose recorder would count as a listener and give it a slot.
    SceneObject* object = SceneObject::Create("Plain");
    object->transform().SetPosition({0.0f, 0.0f, 10.0f});
    MeshRenderer* ahead = object->AddComponent<MeshRenderer>();
    sim.RunFrames(2);
    ASSERT_EQ(Visibility::rendererCount(), 0u) << "nothing listens: no slot";
    // The camera turns after the pass and before the first read, so an answer taken from its
    // current transform would be false.
    camera->transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_TRUE(ahead->isVisible()) << "the last pass's camera looked at it";
    sim.RunFrames(1);
    EXPECT_FALSE(ahead->isVisible()) << "the camera turned away before this pass";
    camera->transform().SetRotation(Quaternion::identity());
    sim.RunFrames(1);
    EXPECT_TRUE(ahead->isVisible());
}

/// Destroys its object when it leaves the view, and switches another renderer off when it enters.
class HookMeddler : public Component {
public:
    // May stay null, in which case entering the view changes nothing.
    Renderer* other = nullptr;
    void OnBecameVisible() override {
        if (other) other->SetEnabled(false);
    }
    // Destroy leaves the object alive until the end of the frame; DestroyImmediate would remove it
    // in the middle of its own hook.
    void OnBecameInvisible() override { Object::Destroy(&sceneObject()); }
    bool listensForVisibility() const override { return true; }
};

// Hooks run while the pass is still going through the renderers. The first one's hook removes the
// next in line, and a walk that simply stepped on by index could then pass over the third.
TEST_F(VisibilityTest, HooksMaySwitchOffOtherRenderersAndDestroyTheirObject) {
    MeshRenderer* first = Cube({0.0f, 0.0f, 10.0f}, "First");
    MeshRenderer* second = Cube({0.0f, 1.0f, 10.0f}, "Second");
    MeshRenderer* third = Cube({0.0f, 2.0f, 10.0f}, "Third");
    first->sceneObject().AddComponent<HookMeddler>()->other = second;
    sim.RunFrames(1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible()) << "switched off before its turn";
    EXPECT_TRUE(third->isVisible()) << "the renderer after the removed one still had its turn";

    // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
    const Ref<SceneObject> firstObject(&first->sceneObject());
    first->transform().SetPosition({0.0f, 0.0f, -10.0f});
    sim.RunFrames(1);
    EXPECT_FALSE(firstObject) << "destroyed at the end of the frame";
    sim.RunFrames(1);
    // Only the third is left: the first is destroyed and the second is still switched off.
    EXPECT_EQ(Visibility::rendererCount(), 1u);
}

}  // namespace
}  // namespace engine::rendertest
