#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "ContentTestTypes.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine::contenttest {

/// A fresh content folder named "assets" (so messages read "assets/scenes/…") in a temporary place,
/// opened with `Content::Initialise`; scenes, caches and the folder are gone again after each test.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        base_ = std::filesystem::temp_directory_path() /
                ("convoy-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root());
        Content::Initialise(root());
        Awakened() = {};
    }

    void TearDown() override {
        Content::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }

    std::filesystem::path root() const { return base_ / "assets"; }

    /// Writes a content file, `relative` to the assets folder.
    void Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path path = root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    /// Loads scene text into a fresh scene; the problems, empty on success.
    std::vector<std::string> Load(std::string_view text, std::string_view label = "test.scene.json") {
        scene_ = SceneManager::CreateScene("Test");
        return LoadSceneFromText(*scene_, text, label);
    }

    /// Loads scene text that must be clean, failing the test otherwise.
    Scene& LoadClean(std::string_view text) {
        const std::vector<std::string> problems = Load(text);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        return *scene_;
    }

    /// The first component `T` of the object at `path` ("Root/Child") in the loaded scenes.
    template <class T>
    static T* Find(std::string_view path) {
        SceneObject* object = SceneObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    Scene* scene_ = nullptr;

private:
    std::filesystem::path base_;
};

}  // namespace engine::contenttest
