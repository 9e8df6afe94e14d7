#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"

namespace app {

namespace {

/// Accepts numbers above zero (or at zero with `allowZero`), with a short message otherwise.
CLI::Validator Positive(bool allowZero = false) {
    return CLI::Validator(
        [allowZero](std::string& text) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || !(allowZero ? value >= 0.0 : value > 0.0))
                return allowZero ? "must be zero or more, not " + text : "must be more than zero, not " + text;
            return {};
        },
        allowZero ? "NUMBER>=0" : "NUMBER>0");
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    CLI::App cli{"Convoy: steer the pusher, keep the convoy alive.", "convoy"};
    cli.set_version_flag("--version", std::string(CONVOY_VERSION));
    cli.add_flag("--headless", o.headless, "No window, null renderer and silent audio, fixed frame delta, as fast as possible");
    cli.add_flag("--offscreen", o.offscreen, "Render without a display (for screenshots): fixed frame delta, silent audio; with --screenshot and no --frames, --seconds or --levels, the run ends after the screenshot");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (default $XDG_DATA_HOME/convoy, else ~/.local/share/convoy)");
    cli.add_option("--assets", o.assetsDir, "Content folder (default: the source assets/)");
    cli.add_option("--seed", o.seed, "Seed of the shared random generator (default: time-based in a window, 1 headless)");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(Positive());
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(Positive());
    cli.add_option("--levels", o.levels, "Stop after N finished levels (won or lost)")->check(Positive());
    cli.add_flag("--autoplay", o.autoplay, "A bot plays through injected touches only");
    cli.add_flag("--integration-check", o.integrationCheck,
                 "Open the SDK integration check panel (configuration and services; secrets never shown)");
    cli.add_option("--input", o.inputFile, "Replay touches: lines `TIME down|move|up X Y`")->check(CLI::ExistingFile);
    cli.add_option("--remote-config", o.remoteConfigFile,
                   "Remote settings from FILE instead of the data folder's remote-config.json")
        ->check(CLI::ExistingFile);
    using std::to_string;
    using engine::Screen;
    cli.add_option("--width", o.width, "Screen width in pixels (default " + to_string(Screen::kDefaultWidth) +
                                           " headless or offscreen, " + to_string(kWindowWidth) + " in a window)")
        ->check(CLI::Range(1, 16384));
    cli.add_option("--height", o.height, "Screen height in pixels (default " + to_string(Screen::kDefaultHeight) +
                                             " headless or offscreen, " + to_string(kWindowHeight) + " in a window)")
        ->check(CLI::Range(1, 16384));
    cli.add_option("--dpi", o.dpi, "Screen density (default " + to_string(int(Screen::kDefaultDpi)) +
                                       " without a window; a window asks the display)")
        ->check(CLI::Range(1.0f, 4000.0f));
    cli.add_option("--dt", o.dt, "Headless frame delta in seconds")->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of frame --at-frame (in the window or with --offscreen)");
    cli.add_option("--at-frame", o.atFrame, "Frame of the screenshot, 0 being the first")->check(Positive(true));
    cli.add_option("--report", o.reportFile, "At exit, write a JSON report to FILE");
    cli.add_option("--log-level", o.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    CLI::App* validate = cli.add_subcommand("validate", "Load every scene, template and asset and list every problem");
    validate->add_option("DIR", o.contentDir, "Content folder (default: the one --assets names)");
    CLI::App* bake = cli.add_subcommand(
        "bake-navmesh", "Bake and store the navigation mesh of every template whose surface names a navMeshData asset");
    bake->add_option("DIR", o.contentDir, "Content folder (default: the one --assets names)");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << CONVOY_VERSION << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "convoy: " << e.what() << " (see --help)\n";
        return {std::nullopt, 2};
    }
    o.validate = validate->parsed();
    o.bakeNavMesh = bake->parsed();
    if (!o.screenshotFile.empty() != o.atFrame.has_value()) {
        err << "convoy: --screenshot and --at-frame go together (see --help)\n";
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace app
