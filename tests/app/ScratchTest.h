// Shared ground of the tests that run the whole game: the content they play and a folder of their own.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Boot.h"

namespace AppTests {

/// The content folder the tests play: CONVOY_ASSETS (set by ctest), else the source tree's.
inline std::filesystem::path ShippedAssets() {
    const char* assets = std::getenv("CONVOY_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path(CONVOY_SOURCE_ASSETS);
}

/// The running test's name, fit for a file name (a parameterised test's holds a slash).
inline std::string TestName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

/// A test with a scratch folder of its own, `dir` (named after the process and the test, so tests
/// run side by side), holding an empty data folder `data`; both go when the test ends.
class ScratchTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("convoy-" + std::to_string(::getpid()) + "-" + TestName());
    std::filesystem::path data = dir / "data";

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(data);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

/// `Base` (a `ScratchTest`) that boots the shipped game in this process on its data folder, so a test
/// can look at the running world; the game shuts down before the folder goes.
template <class Base = ScratchTest>
class InProcessGame : public Base {
protected:
    void BootGame() {
        app::PrepareRun({this->data});
        ASSERT_EQ(app::Boot(ShippedAssets()), "");
        booted = true;
    }
    void TearDown() override {
        if (booted) app::Shutdown();
        Base::TearDown();
    }
    bool booted = false;
};

}  // namespace AppTests
