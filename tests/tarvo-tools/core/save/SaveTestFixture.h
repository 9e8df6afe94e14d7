/*
 * Gives a test an empty folder as the engine's persistent data path and captures the log while the
 * test runs. The constructor remembers the previous path, and the destructor restores it before
 * deleting the folder, so the engine isn't left pointing at a folder that is gone. The helpers
 * take file names relative to that folder.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

/// A fresh persistent data folder for each test, and the log lines the test produced.
class SaveTest : public testing::Test {
protected:
    SaveTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("convoy-save-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run of the same test may have left, since the folder name depends
        // on the test name alone.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        previousPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder);
    }
    ~SaveTest() override {
        engine::Application::SetPersistentDataPath(previousPath);
        std::filesystem::remove_all(folder);
    }

    std::string PathOf(const std::string& fileName) const { return (folder / fileName).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next one reads it.
    void WriteFile(const std::string& fileName, const std::string& text) const { std::ofstream(folder / fileName) << text; }
    // A file that can't be opened reads as an empty string, so a missing file and an empty one
    // look alike here.
    std::string ReadFile(const std::string& fileName) const {
        std::ifstream in(folder / fileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    std::filesystem::path previousPath;
    engine::LogCapture log;
};
