/*
 * Turns the command line into an `Options` value, or into an exit code when the process should
 * stop at once. Each flag is bound to a field of one local `Options`, and numeric flags carry a
 * validator that reads the raw text strictly before the library converts it. The validators share
 * one number reader and build their error messages and help text from the same bounds. Rules that
 * span two flags are checked only after parsing has succeeded.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"

namespace app {

namespace {

/// Reads the whole of `text` as a T the way the option will: integers in any base the option
/// reads, decimals as decimals. Refuses what the plain conversion would bend silently: NaN and
/// infinities, integers past T's range, a minus sign on an unsigned value.
template <class T>
bool ReadNumber(const std::string& text, T& value) {
    // Without this, empty text would pass the end check below as 0, because nothing is read and
    // nothing is left over.
    if (text.empty()) return false;
    char* end = nullptr;
    // The conversion functions set `errno` on a range error but don't clear it on success, so an
    // old ERANGE would refuse a good number.
    errno = 0;
    if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(std::strtod(text.c_str(), &end));
        if (!std::isfinite(value)) return false;
    } else if constexpr (std::is_unsigned_v<T>) {
        // `strtoull` accepts a minus sign and wraps, so "-1" would become the largest value.
        if (text.find('-') != std::string::npos) return false;
        // Base 0 takes the base from the prefix: "0x10" is 16 and "010" is 8.
        const unsigned long long read = std::strtoull(text.c_str(), &end, 0);
        // For `unsigned long long` this can't be true; overflow then shows only as ERANGE in the
        // final check.
        if (read > std::numeric_limits<T>::max()) return false;
        value = static_cast<T>(read);
    } else {
        const long long read = std::strtoll(text.c_str(), &end, 0);
        if (read < std::numeric_limits<T>::min() || read > std::numeric_limits<T>::max()) return false;
        value = static_cast<T>(read);
    }
    // The whole text must be used up: "12abc" stops at the "a" and is refused. `value` may already
    // be written by then, so callers use it only on true.
    return errno != ERANGE && end == text.c_str() + text.size();
}

/// What a T may be, for the messages: "a finite number" or "a whole number from MIN to MAX".
template <class T>
std::string KindOf() {
    if constexpr (std::is_floating_point_v<T>) return "a finite number";
    else
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
}

/// Accepts a T from `low` to `high` (above `low` when `low` is excluded), with a short message
/// giving the bounds otherwise.
template <class T>
CLI::Validator Within(T low, T high, bool lowIncluded = true) {
    const auto text = [](T bound) {
        std::ostringstream out;
        // The unary plus promotes small integer types, so a character type would print as a
        // number.
        out << +bound;
        return out.str();
    };
    // The largest T as `high` means no upper bound, and the texts then leave it out.
    const bool bounded = high < std::numeric_limits<T>::max();
    // `Within(1, 16384)` gives "from 1 to 16384"; a bare positive number gives "more than 0".
    const std::string bounds = lowIncluded ? (bounded ? "from " + text(low) + " to " + text(high) : text(low) + " or more")
                                           : "more than " + text(low) + (bounded ? " and at most " + text(high) : "");
    // The same bounds in short form for the help: "[1, 16384]" when bounded, ">0" when open above.
    const std::string shape = bounded ? (lowIncluded ? "[" : "(") + text(low) + ", " + text(high) + "]"
                                      : (lowIncluded ? ">=" : ">") + text(low);
    // The lambda copies the bounds and texts, since the validator outlives this call. An empty
    // return accepts the value; other text is the error.
    return CLI::Validator(
        [=](std::string& given) -> std::string {
            T value{};
            if (!ReadNumber(given, value)) return "must be " + KindOf<T>() + ", not " + given;
            // An excluded `low` needs its own test because `value < low` lets equality through:
            // with `low` 0, a value of 0 is refused here.
            if (value < low || value > high || (!lowIncluded && value == low)) return "must be " + bounds + ", not " + given;
            return {};
        },
        "NUMBER" + std::string(bounded ? " in " : "") + shape);
}

/// Accepts numbers above zero (or at zero with `allowZero`) that fit a T.
template <class T>
CLI::Validator Positive(bool allowZero = false) {
    // `allowZero` becomes `lowIncluded`, so `--at-frame 0` passes while `--frames 0` is refused.
    return Within<T>(T{}, std::numeric_limits<T>::max(), allowZero);
}

/// Refuses an empty text, which would otherwise quietly stand for the default folder or file.
const CLI::Validator NotEmpty(
    [](std::string& given) -> std::string { return given.empty() ? "must not be empty" : std::string(); }, "");

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The parser keeps references to these fields, so `o` must live until parsing ends. An
    // optional left empty means the flag was not given, and the run then picks a default that
    // suits its mode.
    Options o;
    CLI::App cli{"Convoy: steer the pusher, keep the convoy alive.", "convoy"};
    cli.set_version_flag("--version", std::string(CONVOY_VERSION));
    cli.add_flag("--headless", o.headless, "No window, null renderer and silent audio, fixed frame delta, as fast as possible");
    // May be combined with `--headless`; the run is then offscreen.
    cli.add_flag("--offscreen", o.offscreen, "Render without a display (for screenshots): fixed frame delta, silent audio; with --screenshot and no --frames, --seconds or --levels, the run ends after the screenshot");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (default $XDG_DATA_HOME/convoy, else ~/.local/share/convoy)")
        ->check(NotEmpty);
    cli.add_option("--assets", o.assetsDir, "Content folder (default: the source assets/)")->check(NotEmpty);
    cli.add_option("--seed", o.seed, "Seed of the shared random generator (default: time-based in a window, 1 headless)")
        ->check(Positive<unsigned long long>(true));
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(Positive<long long>());
    cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->check(Positive<double>());
    cli.add_option("--levels", o.levels, "Stop after N finished levels (won or lost)")->check(Positive<int>());
    cli.add_flag("--autoplay", o.autoplay, "A bot plays through injected touches only");
    cli.add_flag("--integration-check", o.integrationCheck,
                 "Open the SDK integration check panel (configuration and services; secrets never shown)");
    // The file must exist at parse time, so a mistyped path ends here with exit code 2.
    cli.add_option("--input", o.inputFile, "Replay touches: lines `TIME down|move|up X Y`")->check(CLI::ExistingFile);
    cli.add_option("--remote-config", o.remoteConfigFile,
                   "Remote settings from FILE instead of the data folder's remote-config.json")
        ->check(CLI::ExistingFile);
    using std::to_string;
    using engine::Screen;
    cli.add_option("--width", o.width, "Screen width in pixels (default " + to_string(Screen::kDefaultWidth) +
                                           " headless or offscreen, " + to_string(kWindowWidth) + " in a window)")
        ->check(Within(1, 16384));
    cli.add_option("--height", o.height, "Screen height in pixels (default " + to_string(Screen::kDefaultHeight) +
                                             " headless or offscreen, " + to_string(kWindowHeight) + " in a window)")
        ->check(Within(1, 16384));
    // The cast to int keeps `to_string` from printing six decimals.
    cli.add_option("--dpi", o.dpi, "Screen density (default " + to_string(int(Screen::kDefaultDpi)) +
                                       " without a window; a window asks the display)")
        ->check(Within(1.0f, 4000.0f));
    // The lower bound is above zero, so game time advances with each frame and a `--seconds` limit
    // can be reached.
    cli.add_option("--dt", o.dt, "Headless frame delta in seconds")->check(Within(1e-4, 1.0));
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of frame --at-frame (in the window or with --offscreen)");
    cli.add_option("--at-frame", o.atFrame, "Frame of the screenshot, 0 being the first")->check(Positive<long long>(true));
    cli.add_option("--report", o.reportFile, "At exit, write a JSON report to FILE")->check(NotEmpty);
    // The run later turns this text into a log level, so other words are refused here.
    cli.add_option("--log-level", o.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    // No subcommand is required; without one the game itself runs.
    CLI::App* validate = cli.add_subcommand("validate", "Load every scene, template and asset and list every problem");
    validate->add_option("DIR", o.contentDir, "Content folder (default: the one --assets names)");
    CLI::App* bake = cli.add_subcommand(
        "bake-navmesh", "Bake and store the navigation mesh of every template whose surface names a navMeshData asset");
    bake->add_option("DIR", o.contentDir, "Content folder (default: the one --assets names)");

    // This `parse` overload takes its arguments from the back of the vector: `--width 720` must
    // arrive as "720", "--width".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        // The help and version exceptions derive from `ParseError`, so their handlers must stand
        // before the general one, or a help request would end as an error.
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        out << CONVOY_VERSION << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "convoy: " << e.what() << " (see --help)\n";
        // Exit code 2 marks a command line that can't be used, as in the checks `Run` makes later.
        return {std::nullopt, 2};
    }
    // Whether a subcommand was named is known only once parsing is done.
    o.validate = validate->parsed();
    o.bakeNavMesh = bake->parsed();
    // True when exactly one of the two is present. An empty file name counts as absent, so
    // `--screenshot ""` with `--at-frame 3` is refused too.
    if (!o.screenshotFile.empty() != o.atFrame.has_value()) {
        err << "convoy: --screenshot and --at-frame go together (see --help)\n";
        return {std::nullopt, 2};
    }
    return {o, 0};
}

}  // namespace app
