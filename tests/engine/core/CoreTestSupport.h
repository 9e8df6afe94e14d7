#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "../math/MathTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine::coretest {

/// Every hook a `HookRecorder` received, as "label:Hook", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

/// A behaviour that writes each hook it receives into the journal.
struct HookRecorder : Behaviour {
    explicit HookRecorder(std::string inLabel = "r") : label(std::move(inLabel)) {}
    void Note(const std::string& hook) const { Journal().push_back(label + ":" + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus" : "Unfocus"); }

    std::string label;
};

/// Puts the engine's shared state (scenes, objects, clock, application) back to start-up around
/// every test, so tests in one binary never see each other's leftovers.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        Journal().clear();
    }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine() {
        SceneManager::SetLoader(nullptr);
    }

    /// The loop's steps that core owns, for one frame of `seconds`.
    static void Frame(float seconds = 1.0f / 60.0f) {
        Time::BeginFrame(seconds);
        SceneManager::CompletePending();
        Lifecycle::RunStarts();
        Lifecycle::RunUpdates();
        Lifecycle::RunLateUpdates();
        Lifecycle::RunPendingDestroys();
    }
};

/// Names of the entries directly in `folder`, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

/// A fresh folder under the system temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("convoy-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::coretest
