/*
 * Checks how Application passes quit and focus changes to components and to registered hooks, and
 * where it puts saved data by default. Components write what they hear into the shared journal, so
 * one comparison covers both the calls and their order. Asking to quit and raising the quit are
 * separate steps, and the tests drive both by hand because no main loop runs here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace engine;
using namespace engine::coretest;

namespace {

using ApplicationTest = CoreTest;

TEST_F(ApplicationTest, QuitRunsComponentsThenHooksExactlyOnce) {
    SceneObject* o = SceneObject::Create("Game");
    o->AddComponent<HookRecorder>("game");
    Frame();  // started: it must hear about the quit
    // Removed again before the quit, so its text must be missing from the journal at the end.
    const int removed = Application::AddQuitHook([] { Journal().push_back("removed hook"); });
    Application::AddQuitHook([] {
        Journal().push_back(std::string("hook, quitting ") + (Application::isQuitting() ? "yes" : "no"));
    });
    Application::RemoveHook(removed);
    // Drops the Awake, OnEnable and Start entries, leaving only what the quit itself causes.
    Journal().clear();

    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(Application::isQuitting()) << "asking to quit is not quitting yet";
    EXPECT_TRUE(Journal().empty());

    Application::RaiseQuit();
    // The second call must add nothing: the journal below still holds one entry for the component
    // and one for the hook.
    Application::RaiseQuit();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"game:OnApplicationQuit", "hook, quitting yes"}));

    Application::Reset();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, QuitReachesComponentsNotYetStartedButNotInactiveOnes) {
    // No frame runs in this test, so this component is awake and enabled but has not had its
    // Start.
    SceneObject::Create("Fresh")->AddComponent<HookRecorder>("fresh");
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<HookRecorder>("hidden");
    hidden->SetActive(false);
    Journal().clear();
    Application::RaiseQuit();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"fresh:OnApplicationQuit"}));
}

TEST_F(ApplicationTest, FocusChangesReachComponentsAndHooksOncePerChange) {
    SceneObject::Create("Game")->AddComponent<HookRecorder>("game");
    Frame();
    std::vector<bool> hookSaw;
    Application::AddFocusHook([&](bool focused) { hookSaw.push_back(focused); });
    Journal().clear();
    EXPECT_TRUE(Application::isFocused());

    // Focus begins as true, so the five calls hold three real changes: false, true, false. The
    // repeated values must reach nobody.
    for (bool focused : {false, false, true, true, false}) Application::RaiseFocus(focused);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_EQ(hookSaw, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"game:Unfocus", "game:Focus", "game:Unfocus"}));
}

TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the setenv calls below may invalidate the pointer from getenv.
    // After them savedXdg is only tested for null.
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(Application::DefaultPersistentDataPath(), std::filesystem::path("/tmp/xdg-data/convoy"));
    ::setenv("XDG_DATA_HOME", "", 1);
    // With XDG_DATA_HOME set but empty, the path must come from HOME, just as if the variable were
    // unset. Without a usable HOME there is nothing to compare with, so the check is skipped.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(Application::DefaultPersistentDataPath(), std::filesystem::path(home) / ".local/share/convoy");
    }
    // An unset variable is removed again rather than set to empty, so later tests see the
    // environment as it was.
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
