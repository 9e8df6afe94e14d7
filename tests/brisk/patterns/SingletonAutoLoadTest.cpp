/*
 * Tests singleton classes that are registered by name through a macro and then created by a
 * registry, one object per class in the persistent scene. Beacon joins the registry the same way,
 * beside the classes the framework brings along. CreateAll is called directly by its test, while
 * the startup hook is only checked to be registered. When a newer instance takes over, the older
 * one stays alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brisk/patterns/SingletonAutoLoad.h"
#include "brisk/patterns/SingletonAutoLoadRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupHooks.h"
#include "engine/loop/Simulation.h"

namespace BriskAutoLoadTest {

/// An auto-loaded class of this test binary, registered the way game classes are.
class Beacon : public BriskKit::DesignPatterns::SingletonAutoLoad<Beacon> {};

}  // namespace BriskAutoLoadTest

// The class is written with its full namespace, since this text is also the registry name and the
// name of the created object.
BRISK_REGISTER_SINGLETON_AUTOLOAD(BriskAutoLoadTest::Beacon);

namespace BriskKit::DesignPatterns {
namespace {

using BriskAutoLoadTest::Beacon;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class SingletonAutoLoadTest : public ::testing::Test {
protected:
    engine::Simulation sim;
};

TEST_F(SingletonAutoLoadTest, RegisteredClassesIncludeTheFrameworksOwnAndRunFromAStartupHook) {
    const std::vector<std::string> names = SingletonAutoLoadRegistry::names();
    EXPECT_TRUE(Contains(names, "BriskTime"));
    EXPECT_TRUE(Contains(names, "BriskKit::EngineLoop"));
    EXPECT_TRUE(Contains(names, "BriskAutoLoadTest::Beacon"));
    // Sorting keeps the list independent of the order in which the source files happen to
    // register.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(Contains(engine::StartupHooks::names(), "BriskKit::DesignPatterns::SingletonAutoLoad"));
}

TEST_F(SingletonAutoLoadTest, CreateAllMakesOnePersistentObjectPerClassNamedAfterIt) {
    SingletonAutoLoadRegistry::CreateAll();
    Beacon* beacon = Beacon::Instance();
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->name(), "BriskAutoLoadTest::Beacon");
    EXPECT_EQ(beacon->sceneObject().scene(), engine::SceneManager::persistentScene());
    EXPECT_EQ(engine::SceneObject::Find("BriskAutoLoadTest::Beacon"), &beacon->sceneObject());
}

TEST_F(SingletonAutoLoadTest, TheNewestComponentRegistersWithoutRemovingTheEarlierOne) {
    Beacon* first = engine::SceneObject::Create("A")->AddComponent<Beacon>();
    Beacon* second = engine::SceneObject::Create("B")->AddComponent<Beacon>();
    // The Ref tests false once its target is destroyed, and the frame run below would carry out a
    // pending destruction.
    engine::Ref<Beacon> firstRef(first);
    sim.RunFrames(1);
    EXPECT_EQ(Beacon::Instance(), second);
    EXPECT_TRUE(firstRef);
}

TEST_F(SingletonAutoLoadTest, ANameRegisteredTwiceIsRefusedWithAnError) {
    engine::LogCapture log;
    const std::size_t before = SingletonAutoLoadRegistry::names().size();
    SingletonAutoLoadRegistry::Register("BriskAutoLoadTest::Beacon",
                                        [](engine::SceneObject& o) { o.AddComponent<Beacon>(); });
    // The count must not grow, as a second entry would make CreateAll build two objects for one
    // class.
    EXPECT_EQ(SingletonAutoLoadRegistry::names().size(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SingletonAutoLoad class \"BriskAutoLoadTest::Beacon\" is registered twice"), 1u);
}

}  // namespace
}  // namespace BriskKit::DesignPatterns
