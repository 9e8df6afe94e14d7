#include "app/Program.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/Autoplay.h"
#include "app/BakeNavMesh.h"
#include "app/Boot.h"
#include "app/LevelResults.h"
#include "app/Options.h"
#include "app/Report.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/TouchReplay.h"
#include "engine/loop/Loop.h"
#include "game/Game.h"

namespace app {
namespace {

namespace fs = std::filesystem;

void RequestQuit(int) { engine::Application::Quit(); }

/// The assets folder: the flag's, else the one installed beside the executable, else the source one.
fs::path ResolveAssets(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "convoy" / "assets";
        if (fs::is_directory(installed)) return installed;
    }
    return CONVOY_SOURCE_ASSETS;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

/// Flags whose facility is not part of this build yet.
const char* Unavailable(const Options& o) {
    if (!o.screenshotFile.empty()) return "--screenshot";
    if (o.offscreen) return "--offscreen";
    return nullptr;
}

int RunValidate(const Options& o, const fs::path& assets, std::ostream& out, std::ostream& err) {
    const fs::path dir = o.contentDir.empty() ? assets : fs::path(o.contentDir);
    if (!fs::is_directory(dir)) {
        err << "convoy: content folder " << dir.string() << " not found\n";
        return 2;
    }
    engine::ContentValidation summary = engine::ValidateContent(dir);
    for (std::string& problem : StaleNavMeshes(dir)) summary.problems.push_back(std::move(problem));
    for (const std::string& problem : summary.problems) out << problem << "\n";
    out << summary.filesChecked << " files checked, " << summary.problems.size() << " problems\n";
    return summary.problems.empty() ? 0 : 1;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParseResult parsed = ParseCommandLine(args, out, err);
    if (!parsed.options) return parsed.exitCode;
    const Options& o = *parsed.options;

    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(o.logLevel, level);
    engine::Log::SetMinimumLevel(level);
    const int sink = engine::Log::AddSink(
        [&err](const engine::LogEntry& e) { err << engine::ToString(e.level) << ": " << e.message << "\n"; });
    struct SinkGuard {
        int id;
        ~SinkGuard() { engine::Log::RemoveSink(id); }
    } sinkGuard{sink};

    const fs::path assets = ResolveAssets(o);
    if (!fs::is_directory(assets)) {
        err << "convoy: assets folder " << assets.string() << " not found (see --assets)\n";
        return 2;
    }
    if (o.validate) return RunValidate(o, assets, out, err);
    if (o.bakeNavMesh) return RunBakeNavMesh(o.contentDir.empty() ? assets : fs::path(o.contentDir), out, err);

    if (const char* flag = Unavailable(o)) {
        err << "convoy: " << flag << " is not available in this build\n";
        return 2;
    }
    if (!o.headless) {
        if (!HasDisplay()) {
            err << "convoy: no display found; run with --headless to play without a window\n";
            return 2;
        }
        err << "convoy: the game window is not available in this build; run with --headless\n";
        return 2;
    }

    engine::TouchReplay replay;
    if (!o.inputFile.empty()) {
        const auto text = engine::FileSystem::ReadAll(o.inputFile);
        std::string error;
        if (!text) {
            err << "convoy: can't read --input " << o.inputFile << "\n";
            return 2;
        }
        if (!engine::TouchReplay::Parse(*text, o.inputFile, replay, error)) {
            err << "convoy: " << error << "\n";
            return 2;
        }
    }

    PrepareRun({o.dataDir.empty() ? engine::Application::DefaultPersistentDataPath() : fs::path(o.dataDir), o.width,
                o.height, o.dpi, o.seed.value_or(1)});

    const auto wallStart = std::chrono::steady_clock::now();
    if (std::string error = Boot(assets); !error.empty()) {
        err << "convoy: " << error << "\n";
        return 1;
    }

    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    LevelResults results;
    Autoplay bot;
    engine::Loop loop(engine::Loop::Settings{true, o.dt});
    while (!engine::Application::quitRequested()) {
        if (o.frames && loop.framesRun() >= *o.frames) break;
        if (o.seconds && loop.simulatedSeconds() >= *o.seconds - 1e-9) break;
        if (o.levels && results.unloaded() >= *o.levels) break;
        replay.Feed(engine::Time::time());
        if (o.autoplay) bot.Step();
        loop.RunFrame();
    }
    engine::Application::RaiseQuit();

    Report report;
    report.levelsPlayed = results.played();
    report.won = results.won();
    report.lost = results.lost();
    report.level = Games::Game::CurrentPlayerLevel();
    report.frames = loop.framesRun();
    report.simulatedSeconds = loop.simulatedSeconds();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Shutdown();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (!o.reportFile.empty()) {
        if (std::string error = WriteReport(o.reportFile, report); !error.empty()) {
            err << "convoy: can't write --report: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace app
