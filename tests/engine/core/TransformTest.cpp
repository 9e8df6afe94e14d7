/*
 * Checks how transforms compose position, rotation and scale down a parent chain, and how cached
 * world values, move flags, sibling order, active state and scene membership follow when something
 * above them changes. Most tests start from the small hierarchy built by the TransformHierarchy
 * fixture and compare with values worked out by hand; two rotation tests compare bit for bit with
 * a plain recomputation instead. In several tables the rows run in order on the same objects, so a
 * row starts where the one before left them. Reads placed before a change fill a cache, which the
 * change then has to mark as stale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace engine::coretest;

namespace {

// An absolute tolerance, fit for the coordinates here, which stay below about 25, where
// neighbouring floats lie some 2e-6 apart; it doesn't suit much larger values.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult MatricesNear(const Matrix4x4& actual, const Matrix4x4& expected) {
    // Stops at the first element out of tolerance and reports its index and both values, which a
    // bare bool in EXPECT_TRUE could not.
    for (int i = 0; i < 16; ++i)
        if (std::abs(actual.m[i] - expected.m[i]) > kTolerance)
            return ::testing::AssertionFailure() << "element " << i << " is " << actual.m[i] << ", expected "
                                                 << expected.m[i];
    return ::testing::AssertionSuccess();
}

// Names in place of pointers make a failed comparison readable; the order of the list is kept, as
// the sibling and root checks depend on it.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* o : objects) names.push_back(o->name());
    return names;
}

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < t.childCount(); ++i) names.push_back(t.GetChild(i)->name());
    return names;
}

/// Root R at (10, 0, 0), turned 90° about Y, scaled 2; under it M at (0, 0, 1), turned 90° about X,
/// scaled (1, 3, 1); under M, C at (0, 1, 0) and D turned 90° about Z. Worked out by hand: C sits at
/// (18, 0, 0) looking down, and D's x axis lies along M's stretched y axis.
class TransformHierarchy : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        r = &Make("R", nullptr, {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
        m = &Make("M", r, {0, 0, 1}, {90, 0, 0}, {1, 3, 1});
        c = &Make("C", m, {0, 1, 0}, {0, 0, 0}, {1, 1, 1});
        d = &Make("D", m, {0, 0, 0}, {0, 0, 90}, {1, 1, 1});
    }

    static Transform& Make(const char* name, Transform* parent, Vector3 position, Vector3 euler, Vector3 scale) {
        Transform& t = SceneObject::Create(name)->transform();
        // Parented before the local values are set, and without keeping the world position, so the
        // three values passed are relative to the parent and none is worked back from a world
        // placement.
        t.SetParent(parent, false);
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
        return t;
    }

    // Looks only at the four fixture members, not the scene, so a second object called M, which
    // one test adds, can't be picked by mistake. An unknown name throws, which fails the test
    // instead of handing back a null.
    Transform& Named(const std::string& name) const {
        for (Transform* t : {r, m, c, d})
            if (t->name() == name) return *t;
        throw std::invalid_argument("no transform " + name);
    }

    // Plain pointers to objects that SetUp makes through SceneObject::Create; the fixture doesn't
    // delete them.
    Transform* r = nullptr;
    Transform* m = nullptr;
    Transform* c = nullptr;
    Transform* d = nullptr;
};

TEST_F(TransformHierarchy, WorldPlacementComposesPositionRotationAndNonUniformScale) {
    struct Case {
        const char* name;
        Vector3 position, right, up, forward, lossyScale;
    };
    // M's offset (0, 0, 1) is doubled by R and turned onto the world x axis, giving 10 + 2 = 12.
    // D's 90° about Z lays its x axis on M's y axis, stretched 3 * 2 = 6, so its lossy scale is
    // (6, 2, 2), where multiplying the scales axis by axis would give (2, 6, 2).
    const Case cases[] = {
        {"R", {10, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {2, 2, 2}},
        {"M", {12, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {2, 6, 2}},
        {"C", {18, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {2, 6, 2}},
        {"D", {12, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {6, 2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Transform& t = Named(k.name);
        EXPECT_VEC_NEAR(t.position(), k.position, kTolerance);
        EXPECT_VEC_NEAR(t.right(), k.right, kTolerance);
        EXPECT_VEC_NEAR(t.up(), k.up, kTolerance);
        EXPECT_VEC_NEAR(t.forward(), k.forward, kTolerance);
        EXPECT_VEC_NEAR(t.lossyScale(), k.lossyScale, kTolerance);
    }
}

TEST_F(TransformHierarchy, PointsVectorsAndDirectionsMapToWorldAndBack) {
    struct Case {
        const char* name;
        Vector3 local, point, vector, direction;
    };
    // The last row mixes all three axes: D's axes reach (6, 0, 0), (0, 0, 2) and (0, -2, 0) in the
    // world, so 0.5, -1 and 2 of them add up to the vector (3, -4, -2). Adding D's position (12,
    // 0, 0) gives the point (15, -4, -2).
    const Case cases[] = {
        {"R", {1, 0, 0}, {10, 0, -2}, {0, 0, -2}, {0, 0, -1}},
        {"M", {0, 1, 0}, {18, 0, 0}, {6, 0, 0}, {1, 0, 0}},
        {"C", {1, 0, 0}, {18, 0, -2}, {0, 0, -2}, {0, 0, -1}},
        {"C", {0, 1, 0}, {24, 0, 0}, {6, 0, 0}, {1, 0, 0}},
        {"C", {0, 0, 1}, {18, -2, 0}, {0, -2, 0}, {0, -1, 0}},
        {"D", {1, 0, 0}, {18, 0, 0}, {6, 0, 0}, {1, 0, 0}},
        {"D", {0.5f, -1, 2}, {15, -4, -2}, {3, -4, -2}, {0.5f, -2, -1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " local " + ::testing::PrintToString(k.local));
        const Transform& t = Named(k.name);
        EXPECT_VEC_NEAR(t.TransformPoint(k.local), k.point, kTolerance);
        EXPECT_VEC_NEAR(t.TransformVector(k.local), k.vector, kTolerance) << "scaled, not moved";
        EXPECT_VEC_NEAR(t.TransformDirection(k.local), k.direction, kTolerance) << "turned only";
        // The inverse calls take the expected world values, not the results above, so an error in
        // one direction can't cancel out against the same error in the other.
        EXPECT_VEC_NEAR(t.InverseTransformPoint(k.point), k.local, kTolerance);
        EXPECT_VEC_NEAR(t.InverseTransformVector(k.vector), k.local, kTolerance);
        EXPECT_VEC_NEAR(t.InverseTransformDirection(k.direction), k.local, kTolerance);
    }
}

TEST_F(TransformHierarchy, AMoveAboveRaisesEveryRegisteredFlagAndNoRemovedOne) {
    std::array<std::uint8_t, 6> flags{};  // more than a transform holds in place
    for (std::uint8_t& flag : flags) c->AddMoveFlag(&flag);
    EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f == 1; })) << "raised when added";
    c->RemoveMoveFlag(&flags[1]);  // one held in place
    c->RemoveMoveFlag(&flags[4]);  // one held beyond
    std::uint8_t again = 0;
    c->AddMoveFlag(&again);  // takes the freed place
    // Adding a flag raises it, so they are lowered again here; otherwise the check after the move
    // would pass without a raise, and the two removed flags would still read 1.
    for (std::uint8_t& flag : flags) flag = 0;
    again = 0;
    (void)c->position();  // clean, so the next move marks it dirty
    r->SetPosition({0, 5, 0});
    EXPECT_EQ(flags, (std::array<std::uint8_t, 6>{1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(again, 1);
    // The transform holds the addresses of these locals, so they are taken off before they go out
    // of scope. The loop passes flags 1 and 4 a second time, so removing one that is no longer
    // registered must do nothing.
    for (std::uint8_t& flag : flags) c->RemoveMoveFlag(&flag);
    c->RemoveMoveFlag(&again);
}

TEST_F(TransformHierarchy, SettingTheValueHeldRaisesNoFlagAndAnyOtherBitDoes) {
    r->SetLocalPosition({1, 0, 2});
    r->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    r->SetLocalScale({1, 2, 1});
    // Read back, not reused from the literals: the rotation is held normalised, and "same" in the
    // rows below means the same bits as the value held.
    const Vector3 position = r->localPosition(), scale = r->localScale();
    const Quaternion rotation = r->localRotation();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool moves;
    };
    // The setters have to compare bits, not values: -0.0f == 0.0f is true, yet changing y from 0
    // to -0.0f counts as a move. nextafter(1, 2) is the first float above 1, about 1.0000001, far
    // inside kTolerance and still a move.
    const Case cases[] = {
        {"same position", [&] { r->SetLocalPosition(position); }, false},
        {"same rotation", [&] { r->SetLocalRotation(rotation); }, false},
        {"same scale", [&] { r->SetLocalScale(scale); }, false},
        {"same world position", [&] { r->SetPosition(r->position()); }, false},
        {"position one bit off", [&] { r->SetLocalPosition({std::nextafter(1.0f, 2.0f), 0, 2}); }, true},
        {"position with a negative zero", [&] { r->SetLocalPosition({1, -0.0f, 2}); }, true},
        {"rotation turned", [&] { r->SetLocalRotation(Quaternion::Euler(0, 31, 0)); }, true},
        {"scale with a negative zero", [&] { r->SetLocalScale({1, 2, 1}); r->SetLocalScale({-0.0f, 2, 1}); }, true},
    };
    std::uint8_t flag = 0;
    // The flag sits on D, two levels below the transform being set, so the rows also show that a
    // change travels down through M.
    d->AddMoveFlag(&flag);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        r->SetLocalPosition(position);
        r->SetLocalRotation(rotation);
        r->SetLocalScale(scale);
        const Matrix4x4 before = d->localToWorldMatrix();  // clean, so a move marks it dirty
        // Lowered only after the restore above, which is itself a move when the row before changed
        // something.
        flag = 0;
        k.set();
        EXPECT_EQ(flag, k.moves ? 1 : 0) << "the flag of a transform below";
        if (!k.moves) {
            EXPECT_TRUE(MatricesNear(d->localToWorldMatrix(), before));
        }
    }
    d->RemoveMoveFlag(&flag);
}

TEST_F(TransformHierarchy, WorldToLocalTimesLocalToWorldIsIdentity) {
    for (const Transform* t : {r, m, c, d}) {
        SCOPED_TRACE(t->name());
        EXPECT_TRUE(MatricesNear(t->worldToLocalMatrix() * t->localToWorldMatrix(), Matrix4x4::identity()));
        EXPECT_TRUE(MatricesNear(t->localToWorldMatrix() * t->worldToLocalMatrix(), Matrix4x4::identity()));
    }
}

TEST_F(TransformHierarchy, TheCachedInverseFollowsAMoveAboveIt) {
    const Matrix4x4 before = d->worldToLocalMatrix();  // cached now
    r->SetPosition(r->position() + Vector3(5, -2, 1));  // the root moves: every inverse below changes
    EXPECT_FALSE(MatricesNear(d->worldToLocalMatrix(), before));
    // Being different from the old inverse isn't enough; the product shows that the new one
    // belongs to the new matrix. The next change is made at M, closer to D, and scales where this
    // one only moved.
    EXPECT_TRUE(MatricesNear(d->worldToLocalMatrix() * d->localToWorldMatrix(), Matrix4x4::identity()));
    m->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(MatricesNear(d->localToWorldMatrix() * d->worldToLocalMatrix(), Matrix4x4::identity()));
}

TEST_F(TransformHierarchy, ReparentingWithWorldPositionStaysKeepsWorldPlacement) {
    // X starts at the root, placed exactly as a child of M turned 90° about Z would be (like D).
    Transform& x = SceneObject::Create("X")->transform();
    x.SetPosition({12, 3, 4});
    x.SetRotation(m->rotation() * Quaternion::Euler(0, 0, 90));
    x.SetLocalScale({6, 2, 2});

    struct Case {
        const char* mover;
        Transform* newParent;
        Vector3 localScale;
    };
    // X's x axis lies along M's y axis, so in the first row its local scale is 6 / 6 on x and 2 /
    // 2 on y; dividing component by component would give 6 / 2 and 2 / 6. The rows build on each
    // other: the last one hangs X under a C that by then sits directly under R.
    const Case cases[] = {
        {"X", m, {1, 1, 1}},    // turned against M's non-uniform scale
        {"C", nullptr, {2, 6, 2}},
        {"C", r, {1, 3, 1}},
        {"D", r, {3, 1, 1}},    // D's x axis lies along M's stretched y axis
        {"X", c, {1, 1, 1}},
    };
    for (const Case& k : cases) {
        Transform& mover = k.mover == std::string("X") ? x : Named(k.mover);
        SCOPED_TRACE(std::string(k.mover) + " under " + (k.newParent ? k.newParent->name() : "the scene root"));
        const Matrix4x4 before = mover.localToWorldMatrix();
        const Quaternion rotationBefore = mover.rotation();
        mover.SetParent(k.newParent, true);
        // An ASSERT, since a mover whose parent didn't change also stays where it was, and the
        // world placement checks below would pass for nothing.
        ASSERT_EQ(mover.parent(), k.newParent);
        EXPECT_TRUE(MatricesNear(mover.localToWorldMatrix(), before));
        EXPECT_ROT_NEAR(mover.rotation(), rotationBefore, 0.01f);
        EXPECT_VEC_NEAR(mover.localScale(), k.localScale, kTolerance);
    }
}

TEST_F(TransformHierarchy, ReparentingWithoutWorldPositionStaysKeepsLocalValues) {
    const Vector3 localPosition = c->localPosition();
    const Quaternion localRotation = c->localRotation();
    const Vector3 localScale = c->localScale();
    // The local values stay while their meaning changes: directly under R, C's (0, 1, 0) is
    // doubled and R's turn about Y leaves it upright, so C lands at (10, 0, 0) + (0, 2, 0).
    c->SetParent(r, false);
    EXPECT_EQ(c->localPosition(), localPosition);
    EXPECT_EQ(c->localRotation(), localRotation);
    EXPECT_EQ(c->localScale(), localScale);
    EXPECT_VEC_NEAR(c->position(), Vector3(10, 2, 0), kTolerance);
    EXPECT_VEC_NEAR(c->forward(), Vector3(1, 0, 0), kTolerance);
    c->SetParent(nullptr, false);
    EXPECT_VEC_NEAR(c->position(), Vector3(0, 1, 0), kTolerance);
}

TEST_F(TransformHierarchy, ParentingUnderItselfOrADescendantIsRefusedAndChangesNothing) {
    struct Case {
        const char* mover;
        const char* newParent;
    };
    // The rows cover the transform itself, a child and a grandchild. Accepting one of them would
    // close a loop in the parent chain, and a walk towards the root would not end.
    const Case cases[] = {{"R", "R"}, {"R", "M"}, {"R", "C"}, {"M", "D"}, {"M", "M"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.mover) + " under " + k.newParent);
        Transform& mover = Named(k.mover);
        Transform* oldParent = mover.parent();
        const Matrix4x4 before = mover.localToWorldMatrix();
        LogCapture log;
        mover.SetParent(&Named(k.newParent), true);
        EXPECT_EQ(log.Count(LogLevel::Error, "under itself or one of its descendants"), 1u);
        EXPECT_EQ(mover.parent(), oldParent);
        EXPECT_TRUE(MatricesNear(mover.localToWorldMatrix(), before));
    }
    // Checked after all the refusals: no child is lost, doubled or reordered, and R is still the
    // only root. A SetParent that detached first and refused afterwards would show here.
    EXPECT_EQ(ChildNames(*r), (std::vector<std::string>{"M"}));
    EXPECT_EQ(ChildNames(*m), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(NamesOf(r->sceneObject().scene()->roots()), (std::vector<std::string>{"R"}));
}

TEST_F(TransformHierarchy, CachedWorldValuesFollowEveryAncestorChange) {
    EXPECT_VEC_NEAR(c->position(), Vector3(18, 0, 0), kTolerance);  // fills the caches
    Transform& n = SceneObject::Create("N")->transform();
    n.SetPosition({0, 10, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 cPosition;
        Vector3 cForward;
    };
    // The steps build on each other. From (18, 0, 0), moving R to the origin takes off 10;
    // unscaling R halves the remaining 8 to 4, which is 1 for M's offset and 3 for C's;
    // straightening M then turns C's stretched offset upright, giving (1, 3, 0).
    const Step steps[] = {
        {"move R", [&] { r->SetPosition({0, 0, 0}); }, {8, 0, 0}, {0, -1, 0}},
        {"unscale R", [&] { r->SetLocalScale({1, 1, 1}); }, {4, 0, 0}, {0, -1, 0}},
        {"straighten M", [&] { m->SetLocalEulerAngles({0, 0, 0}); }, {1, 3, 0}, {1, 0, 0}},
        {"straighten R", [&] { r->SetLocalEulerAngles({0, 0, 0}); }, {0, 3, 1}, {0, 0, 1}},
        {"unscale M", [&] { m->SetLocalScale({1, 1, 1}); }, {0, 1, 1}, {0, 0, 1}},
        {"hang M under N", [&] { m->SetParent(&n, false); }, {0, 11, 1}, {0, 0, 1}},
        {"move N", [&] { n.SetPosition({5, 10, 0}); }, {5, 11, 1}, {0, 0, 1}},
        {"turn N", [&] { n.SetLocalEulerAngles({0, 90, 0}); }, {6, 11, 0}, {1, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_VEC_NEAR(c->position(), step.cPosition, kTolerance);
        EXPECT_VEC_NEAR(c->forward(), step.cForward, kTolerance);
        // The matrix is a separate read from position(), so one could be stale while the other is
        // right; mapping the origin through it must give the same place.
        EXPECT_VEC_NEAR(c->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), step.cPosition, kTolerance);
    }
}

// The world rotation of a child is made at its first read, after its matrix: it must be the
// parent's current rotation times the local one to the bit, whatever was moved or read between.
TEST_F(TransformHierarchy, AWorldRotationReadAfterItsMatrixIsTheCurrentOne) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up: hanging C under D lengthens the chain to R, M, D, C, and the last step
    // turns that new parent.
    const Step steps[] = {
        {"nothing", [] {}},
        {"turn R after C's matrix was read", [&] { r->SetLocalRotation(Quaternion::Euler({3.7f, -41.3f, 12.9f})); }},
        {"turn M", [&] { m->SetLocalRotation(Quaternion::Euler({-0.0f, 170.1f, -33.3f})); }},
        {"turn C itself", [&] { c->SetLocalRotation(Quaternion::Euler({61.0f, 0.3f, -7.7f})); }},
        {"hang C under D", [&] { c->SetParent(d, false); }},
        {"turn D", [&] { d->SetLocalRotation(Quaternion::Euler({0.1f, 0.2f, 89.9f})); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (void)c->localToWorldMatrix();  // the matrix first, the rotation left for later
        step.change();
        (void)c->localToWorldMatrix();
        Quaternion expected = r->localRotation();  // composed from the root down, afresh
        std::vector<Transform*> chain;
        // Climbs from C to just below R, so R has to stay an ancestor of C in every step.
        // Inserting at the front gives the order from the root down, and the product must be built
        // that way: rotations don't commute, and grouping float products differently can change
        // the last bits.
        for (Transform* t = c; t != r; t = t->parent()) chain.insert(chain.begin(), t);
        for (Transform* t : chain) expected = expected * t->localRotation();
        const Quaternion actual = c->rotation();
        // Bytes are compared because float equality takes 0 and -0 as the same and would hide that
        // difference.
        EXPECT_EQ(0, std::memcmp(&actual, &expected, sizeof(Quaternion)))
            << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
    }
}

// A rotation asked for again is not worked out again: every ask must still leave the local
// rotation the full path gives, whatever changed above or in between.
TEST_F(TransformHierarchy, AnAskedRotationLeavesWhatTheFullPathGives) {
    const Quaternion asked = Quaternion::Euler({12.5f, -70.25f, 3.1f});
    const Quaternion other = Quaternion::Euler({-5.0f, 33.3f, 0.7f});
    struct Step {
        const char* what;
        std::function<void()> before;
        bool world;  ///< the ask is a world rotation (else a local one)
    };
    // Between plain repeats, the rows change one by one what a remembered answer depends on: the
    // parent's rotation, a turn further up, the local value, the kind of ask and the parent
    // itself. The first local ask has the same bits as the world ask before it, yet under a turned
    // M the two must leave different local rotations, so the bits alone can't identify an ask.
    const Step steps[] = {
        {"first ask", [] {}, true},
        {"the same ask again", [] {}, true},
        {"M turned", [&] { m->SetLocalRotation(Quaternion::Euler({-0.0f, 170.1f, -33.3f})); }, true},
        {"R turned above M", [&] { r->SetLocalRotation(Quaternion::Euler({3.7f, -41.3f, 12.9f})); }, true},
        {"M set to what it holds", [&] { m->SetLocalRotation(m->localRotation()); }, true},
        {"a local set in between", [&] { c->SetLocalRotation(other); }, true},
        {"the same bits asked locally", [] {}, false},
        {"the local ask again", [] {}, false},
        {"a world set in between", [&] { c->SetRotation(other); }, false},
        {"hung under D", [&] { c->SetParent(d, false); }, true},
        {"back under M, which did not move", [&] { c->SetParent(m, false); }, true},
        {"a root", [&] { c->SetParent(nullptr, true); }, true},
        {"a root, asked locally", [] {}, false},
        {"under R again", [&] { c->SetParent(r, true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        if (step.world)
            c->SetRotation(asked);
        else
            c->SetLocalRotation(asked);
        // World rotation is parent times local, so a world ask under a parent leaves
        // inverse(parent) * asked. A root has nothing to undo, and both kinds of ask leave the
        // same value. Normalize belongs to the expected result, since the bits are compared after
        // it.
        const Quaternion expected = step.world && c->parent()
                                        ? Quaternion::Normalize(Quaternion::Inverse(c->parent()->rotation()) * asked)
                                        : Quaternion::Normalize(asked);
        const Quaternion actual = c->localRotation();
        EXPECT_EQ(0, std::memcmp(&actual, &expected, sizeof(Quaternion)))
            << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
    }
}

TEST_F(TransformHierarchy, FindFollowsPathsOfDirectChildren) {
    Transform& second = Make("M", r, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Transform& z = Make("Z", &second, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* path;
        Transform* expected;
    };
    // R now has two children called M. The bare name gives the first, but Z exists only under the
    // second, so the search has to go on past a matching M that lacks the rest of the path. M/C/D
    // finds nothing because D is C's sibling, not its child.
    const Case cases[] = {{"M", m}, {"M/C", c}, {"M/D", d}, {"M/Z", &z}, {"C", nullptr},
                          {"M/X", nullptr}, {"M/C/D", nullptr}, {"", nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(r->Find(k.path), k.expected);
    }
    EXPECT_EQ(SceneObject::Find("R/M/C"), &c->sceneObject());
    EXPECT_EQ(SceneObject::Find("M/C"), nullptr) << "a path starts at a root";
}

TEST_F(TransformHierarchy, DetachChildrenMovesThemToTheSceneRootKeepingWorldPlacement) {
    const Matrix4x4 cBefore = c->localToWorldMatrix();
    const Matrix4x4 dBefore = d->localToWorldMatrix();
    m->DetachChildren();
    EXPECT_EQ(m->childCount(), 0u);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(d->parent(), nullptr);
    // Detached children join the end of the root list in their child order, after R, which is why
    // C's sibling index is 1 below.
    EXPECT_EQ(NamesOf(r->sceneObject().scene()->roots()), (std::vector<std::string>{"R", "C", "D"}));
    EXPECT_TRUE(MatricesNear(c->localToWorldMatrix(), cBefore));
    EXPECT_TRUE(MatricesNear(d->localToWorldMatrix(), dBefore));
    EXPECT_EQ(c->GetSiblingIndex(), 1u);
}

TEST_F(TransformHierarchy, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject& k = c->sceneObject();
    k.AddComponent<HookRecorder>("k");
    SceneObject* grandchild = SceneObject::Create("G");
    grandchild->transform().SetParent(c, false);
    grandchild->AddComponent<HookRecorder>("g");
    SceneObject* sleeper = SceneObject::Create("Sleeper");
    sleeper->SetActive(false);
    // Drops what was recorded while the components were attached, so the lists below hold only the
    // calls caused by reparenting.
    Journal().clear();

    // C is switched off from above: its own switch stays on, while the disable hooks run through
    // the moved subtree, parent before child.
    c->SetParent(&sleeper->transform(), true);
    EXPECT_FALSE(k.activeInHierarchy());
    EXPECT_TRUE(k.activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"k:OnDisable", "g:OnDisable"}));

    Journal().clear();
    c->SetParent(m, true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    // Only OnEnable appears: these components were awake before they were disabled, and coming
    // back must not wake them a second time.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"k:OnEnable", "g:OnEnable"}));

    // A component first attached while inactive is awakened when reparenting activates it.
    SceneObject* late = SceneObject::Create("Late");
    late->transform().SetParent(&sleeper->transform(), false);
    late->AddComponent<HookRecorder>("late");
    Journal().clear();
    late->transform().SetParent(r, false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
}

class SiblingOrder : public CoreTest, public ::testing::WithParamInterface<bool> {
protected:
    /// Four siblings A, B, C, D: children of a parent, or the roots of a fresh scene.
    std::vector<Transform*> MakeSiblings() {
        // A scene of its own keeps the root list down to these four when they have no parent. With
        // a parent, the list to look at is that parent's children, as Order does.
        Scene* scene = SceneManager::CreateScene("Siblings");
        Transform* parent = GetParam() ? &SceneObject::Create("Parent", scene)->transform() : nullptr;
        std::vector<Transform*> siblings;
        for (const char* name : {"A", "B", "C", "D"}) {
            Transform& t = SceneObject::Create(name, scene)->transform();
            t.SetParent(parent, false);
            siblings.push_back(&t);
        }
        return siblings;
    }
    // Asks the sibling itself which list it is in, so the test body is the same for children and
    // for roots.
    static std::vector<std::string> Order(const Transform& any) {
        if (any.parent()) return ChildNames(*any.parent());
        return NamesOf(any.sceneObject().scene()->roots());
    }
};

TEST_P(SiblingOrder, SetSiblingIndexMovesWithinItsSiblings) {
    struct Case {
        int mover;
        std::size_t index;  ///< npos: SetAsLastSibling
        std::vector<std::string> order;
    };
    // The index is the place in the finished order: A sent to 2 ends up third, in B, C, A, D, with
    // D still behind it. An index past the end, such as 99, means the last place.
    const Case cases[] = {
        {3, 0, {"D", "A", "B", "C"}},
        {0, 2, {"B", "C", "A", "D"}},
        {1, 99, {"A", "C", "D", "B"}},
        {0, std::string::npos, {"B", "C", "D", "A"}},
        {2, 2, {"A", "B", "C", "D"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "sibling " << k.mover << " to " << k.index);
        // The rows don't build on each other; each expected order starts from A, B, C, D.
        engine::Resets::RunAll();
        std::vector<Transform*> siblings = MakeSiblings();
        Transform& mover = *siblings[static_cast<std::size_t>(k.mover)];
        if (k.index == std::string::npos)
            mover.SetAsLastSibling();
        else
            mover.SetSiblingIndex(k.index);
        EXPECT_EQ(Order(mover), k.order);
        // A move shifts the others too: with D sent to the front, A's index goes from 0 to 1.
        // Asking each sibling catches an index left at its old value, which the order of the list
        // alone would not show.
        for (std::size_t i = 0; i < k.order.size(); ++i) {
            const auto at = std::find_if(siblings.begin(), siblings.end(),
                                         [&](Transform* t) { return t->name() == k.order[i]; });
            EXPECT_EQ((*at)->GetSiblingIndex(), i) << k.order[i];
        }
    }
}

// Bool() supplies false and true, so the whole table runs once on scene roots and once on
// children, and the lambda puts the kind into the test's name.
INSTANTIATE_TEST_SUITE_P(ChildrenAndRoots, SiblingOrder, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "Children" : "SceneRoots"; });

using TransformScale = CoreTest;

TEST_F(TransformScale, LossyScaleIsMeasuredAlongTheObjectsOwnAxesAndKeepsMirroring) {
    struct Case {
        const char* what;
        Vector3 parentScale, parentEuler, childScale, childEuler, lossyScale;
    };
    // In the third row the child's 90° about Y lays its z axis on the parent's x axis, stretched
    // by 2, so the result is (1, 1, 2) and not the product (2, 1, 1). The mirrored rows matter
    // because the length of an axis is never negative: measuring lengths alone would lose the
    // minus sign. In the last row the parent turns after stretching, so its 45° changes no scale.
    const Case cases[] = {
        {"mirrored parent", {-1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {-1, 1, 1}},
        {"mirrored child", {1, 1, 1}, {0, 0, 0}, {2, -3, 1}, {0, 0, 0}, {2, -3, 1}},
        {"turned under a stretched parent", {2, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 90, 0}, {1, 1, 2}},
        {"aligned with a turned, stretched parent", {2, 1, 1}, {0, 0, 45}, {1, 0.5f, 1}, {0, 0, 0}, {2, 0.5f, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Transform& parent = SceneObject::Create("Parent")->transform();
        parent.SetLocalScale(k.parentScale);
        parent.SetLocalEulerAngles(k.parentEuler);
        Transform& child = SceneObject::Create("Child")->transform();
        child.SetParent(&parent, false);
        child.SetLocalScale(k.childScale);
        child.SetLocalEulerAngles(k.childEuler);
        EXPECT_VEC_NEAR(child.lossyScale(), k.lossyScale, kTolerance);
    }
}

using TransformAcrossScenes = CoreTest;

TEST_F(TransformAcrossScenes, ParentInAnotherSceneCarriesTheSubtreeIntoThatScene) {
    Scene* first = SceneManager::CreateScene("First");
    Scene* second = SceneManager::CreateScene("Second");
    SceneObject* mover = SceneObject::Create("Mover", first);
    SceneObject* child = SceneObject::Create("Child", first);
    // Child hangs under Mover, so Mover is the only root of First. Child's own parent doesn't
    // change in the move below, so its scene has to be updated by walking the subtree.
    child->transform().SetParent(&mover->transform());
    SceneObject* host = SceneObject::Create("Host", second);

    mover->transform().SetParent(&host->transform());
    EXPECT_EQ(mover->scene(), second);
    EXPECT_EQ(child->scene(), second);
    EXPECT_EQ(first->rootCount(), 0u);

    // Taking the parent away leaves Mover in the scene it is in now: it becomes the last root of
    // Second, after Host, and doesn't return to First.
    mover->transform().SetParent(nullptr);
    EXPECT_EQ(NamesOf(second->roots()), (std::vector<std::string>{"Host", "Mover"}));
    EXPECT_EQ(first->rootCount(), 0u);
}

}  // namespace
