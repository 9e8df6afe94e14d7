/*
 * Checks how registered singleton classes are brought to life: services are created on persistent
 * objects, and settings are loaded from asset files. The macros below enter one class of each kind
 * into the registry. The tests then either call its two steps directly or run the startup hooks
 * that lead to them, and look at what Instance returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempContent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"

namespace RegistryTests {

using namespace TarvoTools::Core::DesignPatterns;

struct Clock : SingletonAutoInitialize<Clock> {};

/// The resource name comes from the base class's attribute.
struct NamedSettings : SingletonAsset<NamedSettings> {
    // The tests must write their asset file under this same name for the class to find it.
    static constexpr SingletonAssetAttribute singletonAssetAttribute{"RegistryTestSettings"};
    int speed = 1;
    // Shared by all tests in the process and never reset, so a test has to compare it with an
    // earlier reading.
    static inline int initialized = 0;
    void Initialize() override {
        // The override keeps the base class's own initialization and adds the count after it.
        SingletonAsset::Initialize();
        ++initialized;
    }
};

}  // namespace RegistryTests

ENGINE_REGISTER_TYPE(RegistryTests::NamedSettings) {
    type.Base<engine::Asset>();
    // Ties the key speed in the asset file to the member, which is how the value 4 in a file
    // reaches it.
    type.Field("speed", &RegistryTests::NamedSettings::speed);
}
TARVO_SINGLETON_ASSET(RegistryTests::NamedSettings);
TARVO_SINGLETON_AUTO_INITIALIZE(RegistryTests::Clock);

namespace RegistryTests {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class SingletonRegistryTest : public ::testing::Test {
protected:
    engine::Simulation sim;
    TarvoTests::TempContent content;
};

TEST_F(SingletonRegistryTest, RegisteredClassesAreListedByFullName) {
    // Names are listed with dots, while the C++ name and the type entry in the asset files use
    // double colons.
    EXPECT_TRUE(Contains(SingletonRegistry::autoInitializeClasses(), "RegistryTests.Clock"));
    EXPECT_TRUE(Contains(SingletonRegistry::autoInitializeClasses(),
                         "TarvoTools.Core.DesignPatterns.StateMachineUpdater"));
    EXPECT_TRUE(Contains(SingletonRegistry::assetClasses(), "RegistryTests.NamedSettings"));
    const std::vector<std::string> hooks = engine::StartupHooks::names();
    EXPECT_TRUE(Contains(hooks, "TarvoTools.Core.SingletonAsset"));
    EXPECT_TRUE(Contains(hooks, "TarvoTools.Core.SingletonAutoInitialize"));
}

TEST_F(SingletonRegistryTest, AutoInitializedServiceLivesOnAPersistentObjectNamedAfterItsClass) {
    SingletonRegistry::CreateAutoInitialized();
    Clock* clock = Clock::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->sceneObject().name(), "RegistryTests.Clock");
    EXPECT_TRUE(clock->sceneObject().scene()->isPersistent());
}

TEST_F(SingletonRegistryTest, StartupHooksLoadAssetsAndCreateServicesBeforeTheFirstScene) {
    // The file has to exist before the hooks run, because they are what loads it.
    content.WriteAsset("RegistryTestSettings", R"({"type": "RegistryTests::NamedSettings", "speed": 4})");
    engine::StartupHooks::ResetRun();
    engine::StartupHooks::RunAll();
    ASSERT_NE(NamedSettings::Instance(), nullptr);
    EXPECT_EQ(NamedSettings::Instance()->speed, 4);
    EXPECT_NE(Clock::Instance(), nullptr);
}

TEST_F(SingletonRegistryTest, AssetIsInitializedOnceItLoads) {
    // Leaves out speed, so the member keeps its initial value of 1.
    content.WriteAsset("RegistryTestSettings", R"({"type": "RegistryTests::NamedSettings"})");
    const int before = NamedSettings::initialized;
    SingletonRegistry::LoadAssets();
    EXPECT_EQ(NamedSettings::initialized, before + 1);
    EXPECT_EQ(NamedSettings::Instance()->speed, 1) << "designer default";
}

TEST_F(SingletonRegistryTest, MissingAssetLeavesInstanceEmptyWithoutAMessage) {
    engine::LogCapture log;
    // No file was written, which counts as a normal case: the instance stays null and nothing is
    // logged.
    SingletonRegistry::LoadAssets();
    EXPECT_EQ(NamedSettings::Instance(), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SingletonRegistryTest, NothingIsCreatedOnceTheApplicationQuits) {
    // With a valid file in place, a null instance can only come from the quit. The same asset
    // loads in the tests above.
    content.WriteAsset("RegistryTestSettings", R"({"type": "RegistryTests::NamedSettings"})");
    engine::Application::RaiseQuit();
    SingletonRegistry::LoadAssets();
    SingletonRegistry::CreateAutoInitialized();
    EXPECT_EQ(NamedSettings::Instance(), nullptr);
    // Asking for the instance must not create the service after the quit either.
    EXPECT_EQ(Clock::Instance(), nullptr);
}

}  // namespace RegistryTests
