#include "app/Program.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/Autoplay.h"
#include "app/BakeNavMesh.h"
#include "app/Boot.h"
#include "app/Display.h"
#include "app/LevelResults.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/Report.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/TouchReplay.h"
#include "engine/loop/Loop.h"
#include "levels/Game.h"
#include "sdk/IntegrationChecker.h"

namespace app {
namespace {

namespace fs = std::filesystem;

/// The assets folder: the flag's, else the one installed beside the executable, else the source one.
fs::path ResolveAssets(const Options& o) {
    // The flag's folder is returned unchecked; `Run` tests that whichever folder comes back
    // exists.
    if (!o.assetsDir.empty()) return o.assetsDir;
    std::error_code ec;
    // The link names the running executable on Linux. With the `ec` overload a failure doesn't
    // throw and the source folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two `parent_path` steps drop the file name and its folder: `/opt/convoy/bin/convoy`
        // leads to `/opt/convoy/share/convoy/assets`.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "convoy" / "assets";
        if (fs::is_directory(installed)) return installed;
    }
    return CONVOY_SOURCE_ASSETS;
}

// Looks only at the environment and opens no connection. A variable that is set but empty counts
// as absent.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

/// Empty when files can be made in `folder` (created if missing, as saving would), else the reason:
/// makes and removes a probe file there, so that a folder the run can't use fails before the run.
std::string WritableFolderProblem(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(folder, ec)) return "not a folder";
    const fs::path probe = folder / ".convoy-write-check";
    errno = 0;
    if (!std::ofstream(probe, std::ios::binary)) return errno != 0 ? std::strerror(errno) : "can't create a file there";
    fs::remove(probe, ec);
    return {};
}

/// The run's mode from its flags: `--offscreen` draws without a display, `--headless` alone draws
/// nothing, neither opens the window.
DisplayMode ModeOf(const Options& o) {
    // Tested first, so `--offscreen` wins when `--headless` is given too.
    if (o.offscreen) return DisplayMode::Offscreen;
    return o.headless ? DisplayMode::Headless : DisplayMode::Window;
}

/// The frame the screenshot is taken of, or -1; read by the frame filter below.
long long screenshotFrame = -1;

/// Which frames an offscreen run draws: only the one it saves when it saves one.
bool DrawOffscreenFrame(long long frame) { return screenshotFrame < 0 || frame == screenshotFrame; }
// Ignores the frame number; it has the signature `Display::Attach` expects, for the modes that
// don't filter.
bool DrawEveryFrame(long long) { return true; }

// Returns 0 when no problem was found, 1 when at least one was, and 2 when the folder doesn't
// exist, so a script can tell bad content from a wrong path.
int RunValidate(const Options& o, const fs::path& assets, std::ostream& out, std::ostream& err) {
    const fs::path dir = o.contentDir.empty() ? assets : fs::path(o.contentDir);
    if (!fs::is_directory(dir)) {
        err << "convoy: content folder " << dir.string() << " not found\n";
        return 2;
    }
    engine::Audio::SetClipFolder(dir / "audio");  // so that every audio source's clip file is checked
    engine::ContentValidation summary = engine::ValidateContent(dir);
    // Stale navigation meshes join the same list before it is printed, so they count in the total
    // and in the exit code.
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

    const DisplayMode mode = ModeOf(o);
    if (mode == DisplayMode::Headless && !o.screenshotFile.empty()) {
        err << "convoy: --screenshot needs the window or --offscreen (--headless alone draws nothing)\n";
        return 2;
    }
    if (o.atFrame && o.frames && *o.atFrame >= *o.frames) {
        err << "convoy: --at-frame " << *o.atFrame << " is not before --frames " << *o.frames << "\n";
        return 2;
    }
    if (mode == DisplayMode::Window && !HasDisplay()) {
        err << "convoy: no display found; run with --headless to play without a window, or --offscreen for "
               "screenshots\n";
        return 2;
    }

    const fs::path dataDir = o.dataDir.empty() ? engine::Application::DefaultPersistentDataPath() : fs::path(o.dataDir);
    if (std::string problem = WritableFolderProblem(dataDir); !problem.empty()) {
        err << "convoy: data folder " << dataDir.string() << " can't be used: " << problem << " (see --data-dir)\n";
        return 2;
    }
    if (!o.reportFile.empty()) {
        const fs::path report = fs::absolute(o.reportFile);
        std::string problem = fs::is_directory(report) ? "it is a folder" : WritableFolderProblem(report.parent_path());
        if (!problem.empty()) {
            err << "convoy: can't write --report " << o.reportFile << ": " << problem << "\n";
            return 2;
        }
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

    // From here on SIGINT and SIGTERM end the run after its frame, through the shutdown below; a
    // hang while opening the display or booting ends too.
    const QuitSignals quitSignals;
    const bool windowed = mode == DisplayMode::Window;
    const int width = o.width.value_or(windowed ? kWindowWidth : engine::Screen::kDefaultWidth);
    const int height = o.height.value_or(windowed ? kWindowHeight : engine::Screen::kDefaultHeight);
    const auto timeSeed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Without a window every clock follows the simulated frames, so runs with the same flags and seed
    // write the same files.
    PrepareRun({dataDir, width, height, o.dpi.value_or(engine::Screen::kDefaultDpi), o.seed.value_or(windowed ? timeSeed : 1), o.remoteConfigFile,
                !windowed});
    // An offscreen run has the density of a headless one, so that both lay out the same screen.
    const float dpi = o.dpi.value_or(windowed ? 0.0f : engine::Screen::kDefaultDpi);
    if (std::string error = Display::Open(mode, width, height, dpi, assets / "audio"); !error.empty()) {
        err << "convoy: " << error << "\n";
        Display::Close();
        return 1;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    if (std::string error = Boot(assets); !error.empty()) {
        err << "convoy: " << error << "\n";
        // The start-up hooks ran and handed over their writes: they reach the disk before the run ends.
        Shutdown();
        Display::Close();
        return 1;
    }

    if (o.integrationCheck) QuillSDK::IntegrationChecker::ShowIntegrationChecker();

    LevelResults results;
    Autoplay bot;
    engine::Loop loop(engine::Loop::Settings{!windowed, o.dt});
    screenshotFrame = o.atFrame.value_or(-1);
    Display::Attach(loop, mode == DisplayMode::Offscreen ? DrawOffscreenFrame : DrawEveryFrame);
    // An offscreen run with a screenshot and nothing else to stop it ends with the screenshot.
    const bool endWithScreenshot = mode == DisplayMode::Offscreen && o.atFrame && !o.frames && !o.seconds && !o.levels;
    int exitCode = 0;
    engine::FileWriter& writer = engine::FileWriter::Shared();
    int winsReported = 0;
    while (!engine::Application::quitRequested()) {
        if (o.frames && loop.framesRun() >= *o.frames) break;
        if (o.seconds && loop.simulatedSeconds() >= *o.seconds - 1e-9) break;
        if (o.levels && results.unloaded() >= *o.levels) break;
        replay.Feed(engine::Time::time());
        if (o.autoplay) bot.Step();
        loop.RunFrame();
        if (o.atFrame && loop.framesRun() - 1 == *o.atFrame) {
            if (std::string error = Display::SaveScreenshot(o.screenshotFile); !error.empty()) {
                err << "convoy: can't write --screenshot: " << error << "\n";
                exitCode = 1;
                break;
            }
            if (endWithScreenshot) break;
        }
        // A win is reported once its save is on disk: the writer has nothing left and nothing failed.
        if (results.won() > winsReported && writer.failures() == 0 && writer.Idle()) {
            winsReported = results.won();
            engine::Log::Info(engine::Log::Format("Progress saved: level {0}", Games::Game::CurrentPlayerLevel()));
        }
        // A run without a player has no one to tell: once its files fail, it stops, after the writer has
        // logged why.
        if (!windowed && writer.failures() > 0) {
            writer.Flush();
            err << "convoy: the run stopped because its files can't be written (see the error above)\n";
            exitCode = 1;
            break;
        }
    }
    if (const char* signal = QuitSignals::Received()) engine::Log::Info(std::string("Quitting on ") + signal);
    engine::Application::RaiseQuit();

    Report report;
    report.levelsPlayed = results.played();
    report.won = results.won();
    report.lost = results.lost();
    report.level = Games::Game::CurrentPlayerLevel();
    report.frames = loop.framesRun();
    report.simulatedSeconds = loop.simulatedSeconds();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool written = Shutdown();
    Display::Close();
    if (!written && exitCode == 0) {
        err << "convoy: some of the run's files could not be written (see the log)\n";
        exitCode = 1;
    }
    if (!o.reportFile.empty()) {
        if (std::string error = WriteReport(o.reportFile, report); !error.empty()) {
            err << "convoy: can't write --report: " << error << "\n";
            return 1;
        }
    }
    return exitCode;
}

}  // namespace app
