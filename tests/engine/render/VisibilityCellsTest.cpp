// The pass culls still renderers by the cell they stand in: whatever moves, joins, leaves or is
// switched around, every renderer must come out as a plain test of its own box against every camera
// would say, and its hooks must have followed each change.
#include "VisibilityTestSupport.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Frustum.h"
#include "engine/render/Visibility.h"

namespace engine::rendertest {
namespace {

/// The renderer's world box as `worldBounds` makes it, built from the local values up the hierarchy
/// so that no transform's cached world matrix is brought up to date: what the game leaves stale
/// between frames stays stale for the next pass.
Bounds WorldBoxLeavingCachesAlone(const Renderer& renderer) {
    // Each parent's matrix goes on the left as the walk climbs, so a hand under a limb under a
    // carrier ends as carrier * limb * hand, the order in which a point is taken out to the world.
    Matrix4x4 toWorld = Matrix4x4::identity();
    for (const Transform* t = &renderer.transform(); t; t = t->parent())
        toWorld = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * toWorld;
    // Uses the renderer's own box placement, so the two sides can differ only in how the matrix
    // was reached and in the culling itself.
    return Renderer::PlaceBox(renderer.bounds, toWorld);
}

/// What a per-renderer test against every enabled camera says.
bool SeenOneByOne(const Renderer& renderer) {
    // The box is the same for every camera, so it is built once.
    const Bounds box = WorldBoxLeavingCachesAlone(renderer);
    for (const Camera* camera : Camera::allCameras()) {
        if ((camera->cullingMask & (std::int32_t{1} << renderer.sceneObject().layer())) == 0) continue;
        if (Frustum(camera->projectionMatrix() * camera->worldToCameraMatrix()).Intersects(box)) return true;
    }
    // One camera is enough to be seen. With no enabled camera, or none whose mask has the
    // renderer's layer, the answer is unseen.
    return false;
}

// Columns on each side of the middle one: 25 columns by 45 rows make 1125 cubes, 6 units apart,
// from -72 to 72 in x and from -24 to 240 in z. The 45 must match the z loops in both tests.
constexpr int kFieldHalfWidth = 12;
/// Cubes of the grid, made first.
constexpr std::size_t kFieldCubes = (2 * kFieldHalfWidth + 1) * 45;

/// A field of cubes on a grid around the camera's view, several cells across, and what a case does
/// to it each frame.
struct Field {
    // Entries are only appended. A destroyed renderer leaves an empty Ref in its place, so an
    // index keeps its meaning from frame to frame and the first kFieldCubes places stay the
    // grid's.
    std::vector<Ref<MeshRenderer>> cubes;
    // Plain pointers, unlike the cubes, so a case that destroys objects has to choose them from
    // elsewhere.
    std::vector<Transform*> carriers;
    /// Renderers hung below the carriers, turned and moved relative to them.
    std::vector<Transform*> limbs;
    Camera* camera = nullptr;
    // Stays null unless the case's setUp makes a second camera.
    Camera* second = nullptr;
    // The fixed seed makes the draws repeat from run to run, so a failing frame can be met again.
    std::minstd_rand random{7};
    // Set by each test before any cube is made. Renderers that cases add later go through it too,
    // so that they get listeners by the same rule as the grid.
    std::function<MeshRenderer*(const Vector3&)> make;

    // Callers draw several values inside one braced list, which is evaluated left to right, so x
    // is drawn before z and the sequence stays fixed.
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    /// Walkers across the field: a carrier each (a renderer itself when `carrierDrawn`), two limbs
    /// under it and a hand under each limb, offset, turned and scaled.
    void MakeWalkers(int count, bool carrierDrawn) {
        // Each walker adds one carrier and four entries to limbs, in the order limb, hand, limb,
        // hand; cubes gains the same four, and one more when the carrier is drawn. 24 drawn
        // walkers thus make 96 limbs and 120 cubes.
        for (int i = 0; i < count; ++i) {
            const Vector3 at{Uniform(-60.0f, 60.0f), 0.0f, Uniform(-10.0f, 200.0f)};
            Transform* carrier = carrierDrawn ? &make(at)->transform() : &SceneObject::Create("Walker")->transform();
            if (carrierDrawn) cubes.emplace_back(carrier->GetComponent<MeshRenderer>());
            // Needed for a carrier that is not drawn, since only make was given the place.
            carrier->SetPosition(at);
            // The scale is uneven on purpose of the walk up the hierarchy: above a turned limb it
            // skews the limb's box, which a position, a rotation and a scale alone could not
            // express.
            carrier->SetLocalScale({1.0f + static_cast<float>(i % 3), 1.0f, 0.5f + static_cast<float>(i % 2)});
            carriers.push_back(carrier);
            for (int side = -1; side <= 1; side += 2) {
                // The offset is local, so the carrier's scale widens it: with an x scale of 3 the
                // limbs stand 12 units out, not 4.
                Transform* limb = Hang(*carrier, {static_cast<float>(side) * 4.0f, 1.0f, 0.0f});
                Hang(*limb, {0.0f, -5.0f, 1.5f})->SetLocalScale({0.5f, 3.0f, 0.5f});
            }
        }
    }
    Transform* Hang(Transform& parent, const Vector3& local) {
        MeshRenderer* cube = make(Vector3::zero());
        cubes.emplace_back(cube);
        Transform& t = cube->transform();
        // Passing false keeps the cube's local values, so the offset set next is measured from the
        // parent.
        t.SetParent(&parent, false);
        t.SetLocalPosition(local);
        limbs.push_back(&t);
        return &t;
    }
    /// Swings every limb about its own x axis, and stretches some.
    void Swing(int frame) {
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            // The pitch swings between -60 and 60 degrees, each entry 0.3 radians ahead of the one
            // before. Hands are in the list as well, so a hand moves by its own swing and by its
            // limb's.
            limbs[i]->SetLocalEulerAngles({std::sin(static_cast<float>(frame + static_cast<int>(i)) * 0.3f) * 60.0f,
                                           static_cast<float>(frame) * 5.0f, 0.0f});
            // Every fifth entry also slides in local x between -2 and 4.
            if (i % 5 == 0) limbs[i]->SetLocalPosition({1.0f + std::sin(frame * 0.1f) * 3.0f, 1.0f, 0.0f});
        }
    }
    // Draws again when it hits an emptied place, up to 16 times, and can still come back with
    // null, so callers check. It may also return a renderer that is switched off; that is how a
    // case can switch one on again.
    MeshRenderer* Any() {
        for (int tries = 0; tries < 16; ++tries) {
            const Ref<MeshRenderer>& cube = cubes[std::uniform_int_distribution<std::size_t>(0, cubes.size() - 1)(random)];
            if (cube) return cube.Get();
        }
        return nullptr;
    }
};

// One scenario for both tests. setUp runs once, after the grid is built; frame runs before each
// simulated frame, so the pass sees its changes in that same frame.
struct CellCase {
    const char* what;
    std::function<void(Field&)> setUp;
    std::function<void(Field&, int)> frame;
};

// googletest finds this by its name and argument types and prints the description in place of the
// struct's raw bytes.
void PrintTo(const CellCase& tested, std::ostream* out) { *out << tested.what; }

class VisibilityCells : public VisibilityTest, public ::testing::WithParamInterface<CellCase> {};

// The first test of each case: every renderer is made by the fixture's Cube and has its recorder
// read, so both the answer and the hooks are checked for each one that is on.
TEST_P(VisibilityCells, MatchesAPlainTestOfEveryRendererEveryFrame) {
    Field field;
    field.camera = camera;
    field.make = [this](const Vector3& at) { return Cube(at); };
    // The grid comes before setUp, as the cases pick their cubes by index.
    for (int x = -kFieldHalfWidth; x <= kFieldHalfWidth; ++x)
        for (int z = -4; z <= 40; ++z)
            field.cubes.emplace_back(Cube({static_cast<float>(x) * 6.0f, 0.0f, static_cast<float>(z) * 6.0f}));
    GetParam().setUp(field);
    // The highest count over the run, because a case may break up cells again before the last
    // frame.
    std::size_t mostCells = 0;
    for (int frame = 0; frame < 160; ++frame) {
        GetParam().frame(field, frame);
        sim.RunFrames(1);
        mostCells = std::max(mostCells, Visibility::groupCount());
        // All mismatches are counted but only the first three are described; the assertion after
        // the loop then ends the test at the first bad frame.
        int wrong = 0;
        for (const Ref<MeshRenderer>& cube : field.cubes) {
            // Renderers that are off are not judged here. The recorder's counts run on, so a hook
            // lost in that time still shows once the renderer is back on.
            if (!cube || !cube->isActiveAndEnabled()) continue;
            const VisibilityRecorder& recorder = RecorderOf(*cube);
            const bool expected = SeenOneByOne(*cube);
            if (cube->isVisible() != expected && wrong++ < 3)
                ADD_FAILURE() << GetParam().what << ", frame " << frame << ": \"" << cube->name() << "\" at "
                              << cube->transform().position().x << ", " << cube->transform().position().z
                              << " should be " << (expected ? "seen" : "unseen");
            // The two hooks must alternate, starting with visible: seen, lost and seen again gives
            // 2 - 1 = 1, and a repeated or missed call breaks the sum.
            EXPECT_EQ(recorder.becameVisible - recorder.becameInvisible, cube->isVisible() ? 1 : 0)
                << GetParam().what << ": a hook was missed or repeated";
        }
        ASSERT_EQ(wrong, 0) << GetParam().what << ", frame " << frame;
    }
    // Without this the comparison could pass with the cell path never used.
    EXPECT_GT(mostCells, 0u) << GetParam().what << ": the still renderers were never gathered into cells";
}

/// Without a drawing back-end, on the same cases: two renderers in three have no listener, listeners
/// come and go, renderers move under listening objects, and a back-end is attached for a while. Every
/// listened renderer's hooks and every renderer read must agree with the plain test, as the pass
/// that follows everything does.
TEST_P(VisibilityCells, HeadlessFollowsWhatListensAndAnswersAnyRead) {
    Field field;
    field.camera = camera;
    std::size_t made = 0;
    // Listeners go to renderers 0, 3, 6 and so on, so 375 of the grid's 1125 start listened. The
    // count runs on for renderers that cases make later.
    field.make = [&](const Vector3& at) {
        SceneObject* object = SceneObject::Create("Cube");
        object->transform().SetPosition(at);
        auto* renderer = object->AddComponent<MeshRenderer>();
        if (made++ % 3 == 0) object->AddComponent<VisibilityRecorder>();
        return renderer;
    };
    for (int x = -kFieldHalfWidth; x <= kFieldHalfWidth; ++x)
        for (int z = -4; z <= 40; ++z)
            field.cubes.emplace_back(field.make({static_cast<float>(x) * 6.0f, 0.0f, static_cast<float>(z) * 6.0f}));
    GetParam().setUp(field);
    // Frames 0 to 59 run without a back-end, 60 to 109 with one, and 110 to 159 without again, so
    // both changeovers happen in the middle of a case.
    constexpr int kAttach = 60, kDetach = 110;
    std::size_t mostUnfollowed = 0;
    std::vector<bool> judged;  // on at the last pass, by place in `field.cubes`
    for (int frame = 0; frame < 160; ++frame) {
        if (frame == kAttach) Visibility::FollowEveryRenderer(true);
        if (frame == kDetach) Visibility::FollowEveryRenderer(false);
        // Listeners come and go while nothing has moved since the pass, so the answer a newly
        // followed renderer starts from is the pass's own: what the plain test says, for a renderer
        // that was on at the pass.
        for (int i = 0; i < 4; ++i) {
            // Draws an index instead of calling Any, because the place is needed to look the
            // renderer up in judged.
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, field.cubes.size() - 1)(field.random);
            MeshRenderer* cube = field.cubes[at].Get();
            if (!cube) continue;
            // Even turns take a listener away. A renderer without one gets one on any turn, and an
            // odd turn that meets a listened renderer goes on to hang another below it.
            if (VisibilityRecorder* recorder = cube->GetComponent<VisibilityRecorder>(); recorder && i % 2 == 0) {
                Object::Destroy(recorder);
            } else if (!recorder) {
                // Before the first pass judged is empty, and a cube made since the last pass has
                // no place in it; both start as unseen.
                const bool seen = at < judged.size() && judged[at] && SeenOneByOne(*cube);
                // A renderer already in view is not announced to a new listener, so its starting
                // state is added to the sum: 0 - 0 + 1 while it stays seen, 0 - 1 + 1 once it
                // leaves.
                cube->sceneObject().AddComponent<VisibilityRecorder>()->startedSeen = seen ? 1 : 0;
            } else if (MeshRenderer* moved = field.Any(); moved && moved != cube && !moved->GetComponent<VisibilityRecorder>()) {
                // Even frames keep the world placement; odd frames keep the local values, so the
                // renderer may jump.
                moved->transform().SetParent(&cube->transform(), frame % 2 == 0);  // under a listening object
            }
        }
        GetParam().frame(field, frame);
        sim.RunFrames(1);
        const bool drawing = frame >= kAttach && frame < kDetach;
        // A back-end needs the answer for every renderer, so none may be left out of the pass
        // while it is attached.
        if (drawing)
            ASSERT_TRUE(Visibility::unfollowed().empty()) << GetParam().what << ", frame " << frame;
        else
            mostUnfollowed = std::max(mostUnfollowed, Visibility::unfollowed().size());
        int wrong = 0;
        // Sized after the frame, so it covers cubes the case has just made; places skipped below
        // stay false.
        judged.assign(field.cubes.size(), false);
        for (std::size_t i = 0; i < field.cubes.size(); ++i) {
            const Ref<MeshRenderer>& cube = field.cubes[i];
            if (!cube || !cube->isActiveAndEnabled()) continue;
            judged[i] = true;
            const VisibilityRecorder* recorder = cube->GetComponent<VisibilityRecorder>();
            // Unlistened ones are read now and then, so some stay unfollowed and some are read first.
            if (!drawing && !recorder && i % 4 != 0 && (i + static_cast<std::size_t>(frame)) % 41 != 0) continue;
            // While headless, an unlistened renderer gets here every frame if its index divides by
            // 4, otherwise once in 41 frames: index 5 is read at frames 36, 118 and 159, and at 77
            // because the back-end is attached then. The expected answer is worked out before
            // isVisible is asked and leaves the cached matrices as they were.
            const bool expected = SeenOneByOne(*cube);
            if (cube->isVisible() != expected && wrong++ < 3)
                ADD_FAILURE() << GetParam().what << ", frame " << frame << ": \"" << cube->name() << "\" ("
                              << (recorder ? "listened" : "not listened") << ") should be "
                              << (expected ? "seen" : "unseen");
            if (recorder) {
                EXPECT_EQ(recorder->becameVisible - recorder->becameInvisible + recorder->startedSeen, cube->isVisible() ? 1 : 0)
                    << GetParam().what << ", frame " << frame << ": a hook was missed or repeated";
            }
        }
        ASSERT_EQ(wrong, 0) << GetParam().what << ", frame " << frame;
    }
    // Shows that the headless frames did leave renderers out, which is what this test is about.
    EXPECT_GT(mostUnfollowed, 0u) << GetParam().what << ": every renderer was followed all along";
}

TEST_F(VisibilityTest, ARendererThatJoinsACellFollowsTheNextCut) {
    // `lone` has rested alone in its cell, out of view; `seen` comes to rest beside it in view. Then
    // the camera cuts to the other way: the cell is out of view before and after, but `seen` was
    // judged in view when it joined and must now be judged out of it, however long it had rested.
    for (int rest = 1; rest <= 20; ++rest) {
        const float x = 32.0f * static_cast<float>(rest);  // a fresh cell each round
        camera->transform().SetPosition({x + 1.0f, 0.0f, 0.0f});
        camera->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        // 19 units to the side at a depth of 10, far outside a view that is only a few units wide
        // there.
        const MeshRenderer* lone = Cube({x + 20.0f, 0.0f, 10.0f});
        // Starts behind the camera, so it is unseen while the 20 frames let the other one settle.
        MeshRenderer* seen = Cube({x + 1.0f, 0.0f, -50.0f});
        sim.RunFrames(20);
        // Now straight ahead of the camera at a distance of 10.
        seen->transform().SetPosition({x + 1.0f, 0.0f, 10.0f});
        sim.RunFrames(rest);
        // These two set the scene: if either failed, the cut below would prove nothing.
        ASSERT_TRUE(seen->isVisible());
        ASSERT_FALSE(lone->isVisible());
        camera->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        sim.RunFrames(1);
        EXPECT_FALSE(seen->isVisible()) << "after resting " << rest << " frames";
        // In view once and out once, 1 - 1 = 0, so the hook for leaving must have come along with
        // the new answer.
        EXPECT_EQ(RecorderOf(*seen).becameVisible - RecorderOf(*seen).becameInvisible, 0);
    }
    EXPECT_GT(Visibility::groupCount(), 0u);
}

// The setUp of cases that use the bare grid.
const auto kNothing = [](Field&) {};

// The descriptions hold spaces and commas, which googletest does not accept in test names, so the
// tests are named by index and the description appears in the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibilityCells,
    ::testing::Values(
        CellCase{"camera turning over a still field", kNothing,
                 [](Field& f, int frame) { f.camera->transform().SetEulerAngles({10.0f, frame * 2.5f, 0.0f}); }},
        CellCase{"camera travelling and pitching", kNothing,
                 [](Field& f, int frame) {
                     // The camera flies through the field, from x -20 to about 28 and z -30 to
                     // about 177.
                     f.camera->transform().SetPosition({frame * 0.3f - 20.0f, 4.0f, frame * 1.3f - 30.0f});
                     // The pitch climbs from 15 to 54 degrees and drops back every 40 frames, so a
                     // sudden change is mixed with the steady ones.
                     f.camera->transform().SetEulerAngles({15.0f + frame % 40, frame * 0.7f - 40.0f, 0.0f});
                 }},
        CellCase{"some renderers moving, across cell edges, then coming to rest",
                 kNothing,
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({0.0f, frame * 1.5f - 60.0f, 0.0f});
                     // Up to 30 draws a frame, and the same cube may be drawn twice. The last 60
                     // frames leave the movers still while the camera goes on turning.
                     const int movers = frame < 100 ? 30 : 0;  // then all rest and join their cells
                     for (int i = 0; i < movers; ++i)
                         if (MeshRenderer* cube = f.Any())
                             cube->transform().Translate({f.Uniform(-20.0f, 20.0f), 0.0f, f.Uniform(-20.0f, 20.0f)}, true);
                 }},
        CellCase{"camera cutting between far-apart views while renderers come to rest",
                 kNothing,
                 [](Field& f, int frame) {
                     // Three views in turn: from x -40 looking along +z, from z 200 looking back,
                     // and from x 40 looking along +x. No view lasts two frames, so little carries
                     // over from the frame before.
                     const int view = frame % 3;
                     f.camera->transform().SetPosition({view * 40.0f - 40.0f, 2.0f, view == 1 ? 200.0f : 0.0f});
                     f.camera->transform().SetEulerAngles({0.0f, view == 1 ? 180.0f : view * 45.0f, 0.0f});
                     // Cubes land anywhere in the field, so they come to rest in cells that
                     // already hold others.
                     for (int i = 0; i < 10; ++i)
                         if (MeshRenderer* cube = f.Any())
                             cube->transform().SetPosition({f.Uniform(-70.0f, 70.0f), 0.0f, f.Uniform(-20.0f, 240.0f)});
                 }},
        CellCase{"renderers switched off and on, destroyed and created",
                 kNothing,
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({0.0f, std::sin(frame * 0.05f) * 70.0f, 0.0f});
                     // Twelve turns give three of each of the four changes per frame.
                     for (int i = 0; i < 12; ++i) {
                         MeshRenderer* cube = f.Any();
                         if (!cube) continue;
                         // The component's switch and the object's are separate, and a renderer is
                         // judged only with both on, so either can be off while the other changes.
                         switch (i % 4) {
                             case 0: cube->SetEnabled(!cube->enabled()); break;
                             case 1: cube->sceneObject().SetActive(!cube->sceneObject().activeSelf()); break;
                             case 2: Object::Destroy(&cube->sceneObject()); break;
                             default:
                                 // The new cube takes a place at the end; the destroyed one's
                                 // place is not used again.
                                 f.cubes.emplace_back(f.make({f.Uniform(-70.0f, 70.0f), 0.0f, f.Uniform(-20.0f, 240.0f)}));
                         }
                     }
                 }},
        CellCase{"two cameras, one drawing some layers, layers changing",
                 [](Field& f) {
                     f.second = SceneObject::Create("Second")->AddComponent<Camera>();
                     // Only layers 3 and 5 are drawn by this camera.
                     f.second->cullingMask = (1 << 3) | (1 << 5);
                     f.second->transform().SetPosition({0.0f, 30.0f, 100.0f});
                     // Every third cube gets a layer from 3 to 6: index 0 gets 3, index 3 gets 6,
                     // index 6 gets 5 and index 9 gets 4. Half of these are therefore drawn by the
                     // second camera.
                     for (std::size_t i = 0; i < f.cubes.size(); i += 3) f.cubes[i]->sceneObject().SetLayer(3 + static_cast<int>(i % 4));
                 },
                 [](Field& f, int frame) {
                     f.second->transform().SetEulerAngles({40.0f, frame * 3.0f, 0.0f});
                     f.camera->transform().SetEulerAngles({0.0f, -frame * 1.0f, 0.0f});
                     // Layer 5 is dropped at frames 10, 50, 90 and 130, and all layers return at
                     // 30, 70, 110 and 150. Nothing need move for an answer to change.
                     if (frame % 20 == 10) f.camera->cullingMask = frame % 40 == 10 ? ~(1 << 5) : -1;
                     // Layers 0 to 6, so a cube can enter or leave what either camera draws
                     // without moving.
                     if (MeshRenderer* cube = f.Any()) cube->sceneObject().SetLayer(frame % 7);
                     // For frames 80 to 119 whatever only this camera saw must become unseen.
                     if (frame == 80) f.second->SetEnabled(false);
                     if (frame == 120) f.second->SetEnabled(true);
                 }},
        CellCase{"meshes and scales changing, some too big for a cell",
                 [](Field& f) {
                     for (std::size_t i = 0; i < f.cubes.size(); i += 17) f.cubes[i]->SetMesh("Plane");
                     // Some cubes get both changes: index 51 is a Plane and is scaled by 12, so it
                     // is 120 units across.
                     for (std::size_t i = 5; i < f.cubes.size(); i += 23) f.cubes[i]->transform().SetLocalScale({12.0f, 1.0f, 12.0f});
                 },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({5.0f, frame * 2.0f, 0.0f});
                     // Nine frames out of ten only turn the camera, which gives the changed
                     // renderers time to rest.
                     if (frame % 10 != 0) return;
                     // The local box changes while the transform stays as it was.
                     if (MeshRenderer* cube = f.Any()) cube->SetMesh(cube->mesh() == "Plane" ? "Cube" : "Plane");
                     if (MeshRenderer* cube = f.Any()) cube->transform().SetLocalScale(Vector3::one() * f.Uniform(0.5f, 20.0f));
                 }},
        CellCase{"carriers moving their children now and then",
                 [](Field& f) {
                     for (int i = 0; i < 6; ++i) {
                         Transform& carrier = SceneObject::Create("Carrier")->transform();
                         f.carriers.push_back(&carrier);
                         // Carrier i takes the cubes i, i + 6, i + 12 and so on whose index
                         // divides by 5, one cube in thirty: carrier 1 gets 25, 55, 85. The
                         // children of one carrier are spread over the whole field.
                         for (std::size_t c = static_cast<std::size_t>(i); c < f.cubes.size(); c += 6)
                             if (c % 5 == 0) f.cubes[c]->transform().SetParent(&carrier, true);
                     }
                 },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({0.0f, frame * 1.2f - 30.0f, 0.0f});
                     // Happens at frames 12, 37, 62, 87, 112 and 137, so each of the six carriers
                     // moves once. The children's own local values do not change, only what is
                     // above them.
                     if (frame % 25 == 12)
                         f.carriers[static_cast<std::size_t>(frame / 25) % f.carriers.size()]->Translate(
                             {f.Uniform(-30.0f, 30.0f), 0.0f, f.Uniform(-30.0f, 30.0f)}, true);
                 }},
        CellCase{"walkers striding across the view's edges, their limbs swinging",
                 [](Field& f) { f.MakeWalkers(24, true); },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({8.0f, std::sin(frame * 0.03f) * 50.0f, 0.0f});
                     for (std::size_t i = 0; i < f.carriers.size(); ++i) {
                         Transform& walker = *f.carriers[i];
                         // The heading comes from the walker's index and the step is 1.5 units
                         // long, so each keeps a straight line of its own; the space is the
                         // world's, and the turn below does not bend the path.
                         walker.Translate({std::sin(static_cast<float>(i)) * 1.5f, 0.0f, std::cos(static_cast<float>(i)) * 1.5f}, true);
                         walker.Rotate({0.0f, 7.0f, 0.0f});
                         // Walkers that leave the field are put back in front of the camera, a
                         // long jump in one frame.
                         if (walker.position().magnitude() > 220.0f) walker.SetPosition({0.0f, 0.0f, 40.0f});
                     }
                     f.Swing(frame);
                 }},
        CellCase{"limbs swinging under still carriers, carriers moving now and then, two cameras",
                 [](Field& f) {
                     // The carriers are not drawn, so only what hangs below them is culled.
                     f.MakeWalkers(16, false);
                     f.second = SceneObject::Create("Second")->AddComponent<Camera>();
                     f.second->cullingMask = 1 << 4;
                     f.second->transform().SetPosition({0.0f, 40.0f, 60.0f});
                     f.second->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
                     // Limbs and hands alternate in the list, so a step of 3 puts some of both on
                     // the second camera's layer.
                     for (std::size_t i = 0; i < f.limbs.size(); i += 3) f.limbs[i]->sceneObject().SetLayer(4);
                 },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({0.0f, frame * 1.7f - 80.0f, 0.0f});
                     if (frame % 3 != 0) f.Swing(frame);  // some frames nothing below moves
                     // Frames 7, 27 and so on up to 147, one carrier each, so the first eight of
                     // the sixteen move.
                     if (frame % 20 == 7)
                         f.carriers[static_cast<std::size_t>(frame / 20) % f.carriers.size()]->Translate(
                             {f.Uniform(-25.0f, 25.0f), 0.0f, f.Uniform(-25.0f, 25.0f)}, true);
                     // Frames 15, 45, 75, 105 and 135 all divide by 3, so nothing swings in them
                     // and this scale is the only change below the carriers.
                     if (frame % 30 == 15) f.limbs[static_cast<std::size_t>(frame) % f.limbs.size()]->SetLocalScale({4.0f, 0.2f, 9.0f});
                 }},
        CellCase{"blades turning about still hubs and wheels under moving carriers, on the view's edges",
                 [](Field& f) {
                     // Hubs along the edges of the first camera's view (60° tall, a tall screen).
                     for (int i = 0; i < 12; ++i) {
                         const float z = 10.0f + static_cast<float>(i) * 12.0f;
                         Transform& hub = SceneObject::Create("Hub")->transform();
                         // Left and right alternate while the height goes through bottom, middle
                         // and top. Hub 0 stands at -3.3, -5.8, 10 and hub 4 at about -19.1, 0,
                         // 58, so the blades reach in and out of view as they turn.
                         hub.SetPosition({(i % 2 ? 0.33f : -0.33f) * z, (i % 3 - 1) * 0.58f * z, z});
                         // The uneven scale stretches a blade differently at each angle, so its
                         // box changes size as well as direction.
                         hub.SetLocalScale({1.0f + static_cast<float>(i % 3), 1.0f, 2.0f});
                         f.carriers.push_back(&hub);
                         for (int blade = 0; blade < 2; ++blade) {
                             Transform* arm = f.Hang(hub, {0.0f, 0.0f, static_cast<float>(blade) * 0.5f});
                             arm->SetLocalScale({0.4f, 6.0f, 0.2f});
                             // The box's centre is away from the pivot, so turning a blade also
                             // carries its box around the hub. The cube is the one Hang has just
                             // appended.
                             f.cubes.back()->bounds = Bounds({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
                             // The call follows the write, since bounds is a plain field and the
                             // new box has to be in place when the renderer is told of it.
                             f.cubes.back()->BoundsChanged();
                         }
                     }
                     f.MakeWalkers(6, true);
                 },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({std::sin(frame * 0.05f) * 4.0f, std::cos(frame * 0.04f) * 6.0f, 0.0f});
                     // Each entry turns by 9 degrees a frame and is 40 degrees ahead of the one
                     // before. The walkers' limbs come after the 24 blades in the list and turn
                     // like wheels.
                     for (std::size_t i = 0; i < f.limbs.size(); ++i)
                         f.limbs[i]->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(frame * 9 + static_cast<int>(i) * 40)});
                     // The first 12 carriers are the hubs, which must stay still. The walkers go
                     // 50 units forward in 25 frames and the same way back.
                     for (std::size_t i = 12; i < f.carriers.size(); ++i)
                         f.carriers[i]->Translate({0.0f, 0.0f, frame % 50 < 25 ? 2.0f : -2.0f}, true);
                 }},
        CellCase{"renderers moving while they are switched off and on, destroyed, made and moved to other parents",
                 [](Field& f) { f.MakeWalkers(20, true); },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({0.0f, std::sin(frame * 0.04f) * 60.0f, 0.0f});
                     for (std::size_t i = 0; i < f.carriers.size(); ++i)
                         if (f.carriers[i]) f.carriers[i]->Translate({0.0f, 0.0f, (i % 2 ? 1.0f : -1.0f) * 0.7f}, true);
                     f.Swing(frame);
                     // Twenty walkers have 80 limbs, and a step of 7 reaches all of them before
                     // one repeats. Frame 80 comes back to the limb of frame 0 with the same
                     // change, so what was switched off is switched on again.
                     Transform* limb = f.limbs[static_cast<std::size_t>(frame * 7) % f.limbs.size()];
                     MeshRenderer* renderer = limb->GetComponent<MeshRenderer>();
                     switch (frame % 5) {
                         case 0: renderer->SetEnabled(!renderer->enabled()); break;
                         case 1: limb->sceneObject().SetActive(!limb->sceneObject().activeSelf()); break;
                         // The new parent may be another walker's carrier; odd frames keep the
                         // local values, so the limb jumps to it.
                         case 2: limb->SetParent(f.carriers[static_cast<std::size_t>(frame) % f.carriers.size()], frame % 2 == 0); break;
                         // A bare read: the value is dropped, and the point is that a world
                         // position is asked for after the moves and before the pass.
                         case 3: (void)f.limbs[static_cast<std::size_t>(frame) % f.limbs.size()]->position(); break;
                         default: {
                             // Only the field's own cubes: the walkers' transforms are held above.
                             const Ref<MeshRenderer>& cube = f.cubes[static_cast<std::size_t>(frame * 13) % kFieldCubes];
                             // Comes before the append below, because cube refers into f.cubes and
                             // growing the vector may move its elements.
                             if (cube) Object::Destroy(&cube->sceneObject());
                             f.cubes.emplace_back(f.make({f.Uniform(-70.0f, 70.0f), 0.0f, f.Uniform(-20.0f, 240.0f)}));
                         }
                     }
                 }},
        CellCase{"movers starting and stopping, some read by other code between passes",
                 [](Field& f) { f.MakeWalkers(12, true); },
                 [](Field& f, int frame) {
                     f.camera->transform().SetEulerAngles({5.0f, frame * 0.8f - 50.0f, 0.0f});
                     const int phase = frame % 30;
                     for (std::size_t i = 0; i < f.carriers.size(); ++i) {
                         // Carrier 0 moves for 9 frames of each 30 and carrier 11 for 20, so they
                         // stop one after another.
                         if (phase > static_cast<int>(i) + 8) continue;  // resting, the later ones longer
                         f.carriers[i]->Translate({std::cos(static_cast<float>(i)) * 2.0f, 0.0f, 1.0f}, true);
                         // Asks for the first child's world matrix between the move and the pass,
                         // as game code might, on every third walker that is moving.
                         if (i % 3 == 0) (void)f.carriers[i]->GetChild(0)->localToWorldMatrix();
                     }
                     // The swinging ends at phase 12 while carriers from the fifth on still move,
                     // so some limbs are carried along without moving of their own.
                     if (phase < 12) f.Swing(frame);
                 }},
        CellCase{"camera creeping and turning a little each frame, settled cells crossing the view's edges slowly",
                 kNothing,
                 [](Field& f, int frame) {
                     // Steps this small leave most answers as they were, so the few cubes that do
                     // cross an edge must be caught in the right frame.
                     f.camera->transform().SetPosition({frame * 0.07f, 0.5f, frame * 0.11f});
                     f.camera->transform().SetEulerAngles({2.0f + frame * 0.02f, frame * 0.15f - 6.0f, frame * 0.05f});
                 }},
        CellCase{"camera creeping while its layers change, a second camera comes and goes and the lens narrows",
                 [](Field& f) {
                     f.second = SceneObject::Create("Second")->AddComponent<Camera>();
                     f.second->transform().SetPosition({30.0f, 10.0f, 150.0f});
                     f.second->transform().SetEulerAngles({10.0f, 180.0f, 0.0f});
                     // Made but switched off, so it first takes part when the frame function turns
                     // it on.
                     f.second->SetEnabled(false);
                     for (std::size_t i = 0; i < f.cubes.size(); i += 4) f.cubes[i]->sceneObject().SetLayer(2);
                 },
                 [](Field& f, int frame) {
                     f.camera->transform().SetPosition({0.0f, 0.0f, frame * 0.05f});
                     f.camera->transform().SetEulerAngles({0.0f, frame * 0.1f, 0.0f});
                     // Layer 2 is dropped at frames 5, 65 and 125 and comes back at 35, 95 and
                     // 155, while the camera has hardly moved.
                     if (frame % 30 == 5) f.camera->cullingMask = frame % 60 == 5 ? ~(1 << 2) : -1;
                     // On at frame 20, off at 60, on at 100 and off at 140.
                     if (frame % 40 == 20) f.second->SetEnabled(!f.second->enabled());
                     // The view narrows from 60 degrees to 48.2 at the last frame, so cubes leave
                     // it by more than the camera's movement explains.
                     if (frame >= 100) f.camera->fieldOfView = 60.0f - static_cast<float>(frame - 100) * 0.2f;
                 }},
        CellCase{"an orthographic camera, then one with no lens",
                 [](Field& f) {
                     f.camera->orthographic = true;
                     f.camera->orthographicSize = 20.0f;
                 },
                 [](Field& f, int frame) {
                     f.camera->transform().SetPosition({std::sin(frame * 0.04f) * 60.0f, 0.0f, frame * 0.8f});
                     // From here on the view has no height. The plain test reads the same
                     // projectionMatrix, so the pass must agree with whatever Frustum makes of
                     // such a lens.
                     if (frame == 100) f.camera->orthographicSize = 0.0f;
                 }}),
    [](const ::testing::TestParamInfo<CellCase>& tested) { return "Case" + std::to_string(tested.index); });

}  // namespace
}  // namespace engine::rendertest
