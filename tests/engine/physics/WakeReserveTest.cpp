// A tree built switched off, its physics reserved ahead, then woken in play: the wake and the busy
// steps after it allocate nothing for its colliders and bodies (a step busier than the room made is
// reported), and every one of them gets the slot it would have got without the reserve.
#include <vector>

#include "../routines/AllocationCounter.h"
#include "PhysicsTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/World.h"

namespace engine::physicstest {
namespace {

class WakeReserveTest : public PhysicsTest {
protected:
    /// A fresh engine with scenery already in play: a ground, a body resting on it, a static box,
    /// and two copies of the tree woken and queried earlier (what the engine's activation lists and
    /// the query itself take is warm, as it is in play).
    void LiveScene() {
        simulation_.reset();
        simulation_ = std::make_unique<Simulation>();
        Ground();
        Box({0, 0.5f, 0})->sceneObject().AddComponent<Rigidbody>();
        Box({5, 0.5f, 0});
        for (const float z : {-100.0f, 100.0f}) {
            Wake(*AsleepTree({-200, 50, z}));
            Physics::OverlapSphereNonAlloc({-200, 50, z}, 0.1f, found);
            simulation_->RunFrames(1);
        }
    }

    /// A switched-off tree at `at` with a body of two parts, a body of one, a static box and a
    /// trigger, spaced so that no two of them touch.
    static SceneObject* AsleepTree(const Vector3& at) {
        SceneObject* root = Place("Chunk", at);
        root->SetActive(false);
        const auto part = [&](const char* name, const Vector3& local, Transform& parent) {
            SceneObject* object = Place(name, Vector3::zero());
            object->transform().SetParent(&parent);
            object->transform().SetLocalPosition(local);
            return object;
        };
        SceneObject* crate = part("Crate", {0, 0, 0}, root->transform());
        crate->AddComponent<Rigidbody>()->SetUseGravity(false);
        crate->AddComponent<BoxCollider>();
        part("Lid", {3, 0, 0}, crate->transform())->AddComponent<BoxCollider>();
        SceneObject* ball = part("Ball", {8, 0, 0}, root->transform());
        ball->AddComponent<Rigidbody>()->SetUseGravity(false);
        ball->AddComponent<SphereCollider>();
        part("Wall", {12, 0, 0}, root->transform())->AddComponent<BoxCollider>();
        part("Zone", {16, 0, 0}, root->transform())->AddComponent<BoxCollider>()->SetIsTrigger(true);
        return root;
    }

    /// The physics ids of the tree's colliders and bodies, in hierarchy order.
    static std::vector<physics::Id> Ids(const SceneObject& root) {
        std::vector<Collider*> colliders;
        std::vector<Rigidbody*> bodies;
        root.GetComponentsInChildren(colliders, true);
        root.GetComponentsInChildren(bodies, true);
        std::vector<physics::Id> ids;
        for (const Collider* collider : colliders) ids.push_back(collider->physicsId());
        for (const Rigidbody* body : bodies) ids.push_back(body->physicsId());
        return ids;
    }

    /// A switched-off tree at `at`: a floor and 40 bodies dropped onto it in a heap, each a little
    /// inside its neighbours, so that its first steps awake have more bodies, contacts and pairs
    /// than any step before. Balls touch a few neighbours each, as a crowd in play does; crates
    /// stacked three deep inside one another touch many more.
    static SceneObject* AsleepHeap(const Vector3& at, bool crates) {
        SceneObject* root = Place("Heap", at);
        root->SetActive(false);
        SceneObject* floor = Place("Floor", at);
        floor->transform().SetParent(&root->transform());
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        for (int i = 0; i < 40; ++i) {
            const Vector3 cell(float(i % 5), float(i / 20), float(i / 5 % 4));
            const float spacing = crates ? 0.4f : 0.95f;
            SceneObject* body = Place(crates ? "Crate" : "Ball", at + Vector3(0, 1, 0) + cell * spacing);
            body->transform().SetParent(&root->transform());
            body->AddComponent<Rigidbody>();
            if (crates) body->AddComponent<BoxCollider>();
            else body->AddComponent<SphereCollider>();
        }
        return root;
    }

    std::vector<Collider*> found = std::vector<Collider*>(8);
};

TEST_F(WakeReserveTest, ACrowdWokenAfterTheReserveStepsWithoutAllocating) {
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "not reserved");
        LiveScene();
        SceneObject* root = AsleepHeap({200, 50, 0}, false);
        if (reserved) PhysicsWorld::Reserve(*root);
        Wake(*root);
        LogCapture log;
        const std::size_t before = testing::AllocationCount();
        Step(30);
        const std::size_t made = testing::AllocationCount() - before;
        if (reserved) EXPECT_EQ(made, 0u);
        else EXPECT_GT(made, 0u) << "the crowd must need room the reserve provides";
        EXPECT_EQ(log.Count(LogLevel::Warning, "outgrew"), 0u);
        // The heap came apart: the balls were pushed out of one another.
        std::vector<Rigidbody*> balls;
        root->GetComponentsInChildren(balls);
        ASSERT_EQ(balls.size(), 40u);
        EXPECT_GT(Vector3::Distance(balls[0]->transform().position(), balls[1]->transform().position()), 0.98f);
    }
}

TEST_F(WakeReserveTest, AStepBusierThanTheReserveIsReportedOnce) {
    LiveScene();
    SceneObject* root = AsleepHeap({200, 50, 0}, true);
    PhysicsWorld::Reserve(*root);
    Wake(*root);
    LogCapture log;
    Step(30);
    EXPECT_EQ(log.Count(LogLevel::Warning, "outgrew the room made at load"), 1u);
}

TEST_F(WakeReserveTest, AColliderResizedInPlayKeepsItsShapeAndIsFoundAtItsNewSize) {
    // The pusher's radius is set at every start of play: its shape (and its body's compound) are
    // resized where they are, not made again, and queries see the new size at once.
    LiveScene();
    struct Case {
        const char* name;
        bool inBody;
    };
    for (const Case& c : {Case{"static", false}, Case{"part of a body", true}}) {
        SCOPED_TRACE(c.name);
        SphereCollider* sphere = Sphere({0, 20, 30}, 0.5f);
        Rigidbody* body = c.inBody ? sphere->sceneObject().AddComponent<Rigidbody>() : nullptr;
        if (body) body->SetIsKinematic(true);
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 21.5f, 30}, 0.1f, found), 0);
        physics::World& world = physics::World::Get();
        const btCollisionShape* shape = world.Entry(*sphere)->shape.get();
        const btCompoundShape* compound = body ? world.Body(*body)->compound.get() : nullptr;
        for (const float radius : {1.5f, 0.5f, 1.5f}) {
            sphere->SetRadius(radius);
            EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 21.5f, 30}, 0.1f, found), radius > 1 ? 1 : 0);
            EXPECT_EQ(world.Entry(*sphere)->shape.get(), shape);
            if (body) {
                EXPECT_EQ(world.Body(*body)->compound.get(), compound);
            }
        }
        EXPECT_EQ(found[0], sphere);
        Object::DestroyImmediate(&sphere->sceneObject());
    }
    // A box resized where it is has the very dimensions a new box gets (Bullet's box rounds them).
    BoxCollider* box = Box({0, 20, 40});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 20, 40}, 0.1f, found), 1);
    physics::World& world = physics::World::Get();
    const auto* shape = static_cast<const btBoxShape*>(world.Entry(*box)->shape.get());
    box->SetSize({0.3f, 1.7f, 2.9f});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 20, 41.4f}, 0.01f, found), 1);
    EXPECT_EQ(world.Entry(*box)->shape.get(), shape);
    Vector3 scale;
    const auto fresh = world.ShapeFor(*box, scale);
    const btVector3 kept = shape->getImplicitShapeDimensions();
    const btVector3 made = static_cast<const btBoxShape&>(*fresh).getImplicitShapeDimensions();
    EXPECT_TRUE(kept.x() == made.x() && kept.y() == made.y() && kept.z() == made.z());
}

TEST_F(WakeReserveTest, AReservedTreeWakesWithoutAllocatingForItsPhysics) {
    if (!testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    struct Case {
        const char* name;
        bool reserved;
    };
    for (const Case& c : {Case{"reserved", true}, Case{"not reserved", false}}) {
        SCOPED_TRACE(c.name);
        LiveScene();
        SceneObject* root = AsleepTree({200, 50, 0});
        if (c.reserved) PhysicsWorld::Reserve(*root);
        const std::size_t before = testing::AllocationCount();
        Wake(*root);
        // The first query after the wake (here one that meets nothing) gathers the bodies' parts
        // into their compounds.
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({200, 80, 0}, 0.1f, found), 0);
        const std::size_t made = testing::AllocationCount() - before;
        if (c.reserved) EXPECT_EQ(made, 0u);
        else EXPECT_GT(made, 0u) << "the fixture must need room the reserve provides";
        // The woken bodies are whole: the lid moves with its crate.
        auto* crate = root->transform().GetChild(0)->sceneObject().GetComponent<Rigidbody>();
        crate->SetVelocity({0, 0, 5});
        Step(10);
        ASSERT_EQ(Physics::OverlapSphereNonAlloc({203, 50, 1}, 0.1f, found), 1);
        EXPECT_EQ(found[0]->attachedRigidbody(), crate);
    }
}

TEST_F(WakeReserveTest, ReservedSlotsAreTheSlotsTheWakeWouldHaveMade) {
    // Slots released before and after the reserve, and a collider registered between the reserve
    // and the wake: the woken tree's ids (slots, the order the world walks them in) are the same with
    // and without the reserve.
    std::vector<physics::Id> ids[2];
    for (const bool reserved : {false, true}) {
        LiveScene();
        Object::DestroyImmediate(&Box({-5, 0.5f, 0})->sceneObject());
        SceneObject* root = AsleepTree({200, 50, 0});
        if (reserved) PhysicsWorld::Reserve(*root);
        Object::DestroyImmediate(&Box({-8, 0.5f, 0})->sceneObject());
        Box({-5, 0.5f, 5});
        Box({-5, 0.5f, 8})->sceneObject().AddComponent<Rigidbody>();
        Wake(*root);
        ids[reserved] = Ids(*root);
    }
    EXPECT_EQ(ids[1], ids[0]);
}

}  // namespace
}  // namespace engine::physicstest
