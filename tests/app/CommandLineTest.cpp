/*
 * Runs the game's command line inside the test process and checks what a user or script would see:
 * exit code, standard output, error text and the files left behind. Each test hands an argument
 * list to `RunConvoy`, which calls `app::Run` with string streams in place of the console. The
 * `CommandLine` fixture supplies a scratch folder that exists before the test body and is deleted
 * after it, so tests build their scripts, assets and reports there. The checks go from rejected
 * arguments through short headless runs to the `validate` and `bake-navmesh` commands.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace {

namespace fs = std::filesystem;

// What one run left: its exit code and the full text of both streams. Argument and start-up errors
// are looked for in `err`, the help text and the findings of `validate` in `out`.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The arguments go straight to `app::Run` without a shell, so empty strings and odd values arrive
// exactly as written.
Outcome RunConvoy(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = app::Run(args, out, err);
    return {code, out.str(), err.str()};
}

/// A scratch folder for data and reports, removed afterwards.
class CommandLine : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time apart. Tests within one process
    // share this path, so each relies on the previous `TearDown` for an empty start.
    fs::path dir = fs::temp_directory_path() / ("convoy-cli-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // `SetUp` creates `dir` but not this folder below it, so a test can tell whether a run created
    // it.
    std::string Data() const { return (dir / "data").string(); }
};

TEST_F(CommandLine, BadFlagsAndValuesGiveOneLineErrorAndNonZeroExit) {
    struct Case {
        std::vector<std::string> args;
        // Text that the error must contain: at least the offending flag or value, in the later
        // cases the wording too.
        const char* mentions;
    };
    // The large numbers sit just past a type's limit: 9223372036854775808 is 2^63, 4294967297 is
    // 2^32 + 1 (cut to 32 bits it would pass as 1), 0x100000000 is 2^32, and 36893488147419103232
    // is 2^65. 1e39 is finite as a double but beyond a float's range of about 3.4e38. `--at-frame
    // 5` with `--frames 5` must fail too: a run of five frames does not reach frame 5.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--frames", "ten"}, "--frames"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--dt", "0"}, "--dt"},
        {{"--headless", "--log-level", "loud"}, "--log-level"},
        {{"--headless", "--input", "/no/such/file"}, "--input"},
        {{"--headless", "--assets", "/no/such/folder"}, "/no/such/folder"},
        {{"--headless", "--screenshot", "x.png"}, "--at-frame"},
        {{"--headless", "--levels", "0"}, "--levels"},
        {{"--headless", "--screenshot", "x.png", "--at-frame", "3"}, "--offscreen"},
        {{"--offscreen", "--screenshot", "x.png", "--at-frame", "5", "--frames", "5"}, "--at-frame 5"},
        // Numbers the plain conversion would take: a NaN passes every range check and freezes game
        // time, an integer past its type's range is clamped, a minus sign wraps an unsigned seed.
        {{"--headless", "--frames", "1", "--dt", "nan"}, "--dt: must be a finite number, not nan"},
        {{"--headless", "--frames", "1", "--dt", "-inf"}, "--dt: must be a finite number, not -inf"},
        {{"--headless", "--frames", "1", "--dpi", "nan"}, "--dpi: must be a finite number, not nan"},
        {{"--headless", "--frames", "1", "--dpi", "1e39"}, "--dpi: must be a finite number, not 1e39"},
        {{"--headless", "--frames", "1", "--seconds", "inf"}, "--seconds: must be a finite number, not inf"},
        {{"--headless", "--frames", "1", "--seconds", "NAN"}, "--seconds: must be a finite number, not NAN"},
        {{"--headless", "--seconds", "0.1", "--frames", "9223372036854775808"}, "--frames: must be a whole number"},
        {{"--headless", "--frames", "1", "--levels", "4294967297"}, "--levels: must be a whole number"},
        {{"--headless", "--frames", "1", "--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615, not -1"},
        {{"--headless", "--frames", "1", "--seed", "36893488147419103232"}, "--seed: must be a whole number"},
        {{"--headless", "--frames", "1", "--width", "0x100000000"}, "--width: must be a whole number"},
        {{"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--headless", "--frames", "1", "--report", ""}, "--report: must not be empty"},
    };
    // Each case is copied because the list is const and the data folder is appended to its
    // arguments. The case that passes an empty `--data-dir` keeps its own value.
    for (Case c : cases) {
        // A case the command line wrongly accepts runs one frame in the scratch folder, not the home one.
        if (c.args[0] == "--headless" && std::find(c.args.begin(), c.args.end(), "--data-dir") == c.args.end())
            c.args.insert(c.args.end(), {"--data-dir", Data()});
        const Outcome r = RunConvoy(c.args);
        EXPECT_NE(r.code, 0) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Exactly one newline means the message ends its line and brings no usage text with it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
}

// The obstacles are a plain file where a folder is needed and a folder where a file is needed.
// Neither depends on permissions, so the cases also fail for a privileged user.
TEST_F(CommandLine, AFolderTheRunCannotWriteFailsBeforeTheRun) {
    const fs::path plainFile = dir / "plain-file";
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // run looks at it.
    std::ofstream(plainFile) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {{"--data-dir", (plainFile / "data").string()}, "data folder " + (plainFile / "data").string() + " can't be used"},
        {{"--data-dir", plainFile.string()}, "data folder " + plainFile.string() + " can't be used"},
        {{"--data-dir", Data(), "--report", dir.string()}, "can't write --report " + dir.string() + ": it is a folder"},
        {{"--data-dir", Data(), "--report", (plainFile / "report.json").string()}, "can't write --report"},
    };
    for (Case c : cases) {
        c.args.insert(c.args.begin(), {"--headless", "--frames", "30"});
        const Outcome r = RunConvoy(c.args);
        EXPECT_EQ(r.code, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        // This matters for the report cases, whose data folder is usable: the folder may have been
        // created, but the report path has to be refused before anything is stored in it.
        EXPECT_TRUE(!fs::exists(Data()) || fs::is_empty(Data())) << "nothing of a run is written: " << c.mentions;
    }
}

TEST_F(CommandLine, HelpListsEveryFlag) {
    const Outcome r = RunConvoy({"--help"});
    EXPECT_EQ(r.code, 0);
    // The list is kept by hand, so a new flag is checked here once it is added.
    for (const char* flag : {"--headless", "--offscreen", "--data-dir", "--assets", "--seed", "--frames", "--seconds",
                             "--levels", "--autoplay", "--integration-check", "--input", "--remote-config", "--width", "--height", "--dpi", "--dt",
                             "--screenshot", "--at-frame", "--report", "--log-level", "validate", "bake-navmesh"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(CommandLine, WithoutDisplayOrHeadlessItExplainsAndFails) {
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from `getenv` may no longer be valid once the variable is unset.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const Outcome r = RunConvoy({"--data-dir", Data()});
    // Put back before the checks, so later tests in this process see the display again whatever
    // the outcome.
    if (!saved.empty()) ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(CommandLine, HeadlessRunOfFramesWritesReport) {
    const fs::path report = dir / "report.json";
    const Outcome r = RunConvoy({"--headless", "--frames", "600", "--data-dir", Data(), "--report", report.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json.at("frames"), 600);
    // 600 frames at the default step of 1/60 s make 10 s. The tolerance absorbs the rounding of a
    // summed step.
    EXPECT_NEAR(json.at("simulatedSeconds").get<double>(), 10.0, 1e-3);
    // Only the presence of these is checked, as wall time differs from run to run.
    for (const char* key : {"levelsPlayed", "won", "lost", "level", "wallSeconds"}) EXPECT_TRUE(json.contains(key)) << key;
}

TEST_F(CommandLine, SecondsOfGameTimeStopTheRun) {
    const fs::path report = dir / "report.json";
    const Outcome r = RunConvoy({"--headless", "--seconds", "2", "--dt", "0.05", "--data-dir", Data(), "--report",
                                 report.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(report);
    // 2 s / 0.05 s = 40 frames. The match is exact although 0.05 has no exact binary form, so
    // rounding must not add or drop a frame.
    EXPECT_EQ(nlohmann::json::parse(in).at("frames"), 40);
}

// The first script line is valid and the second has an unknown action, so the expected `:2` shows
// that lines are counted from 1.
TEST_F(CommandLine, BadInputScriptNamesFileAndLine) {
    const fs::path script = dir / "touches.txt";
    std::ofstream(script) << "0.1 down 10 10\n0.2 wiggle 10 10\n";
    const Outcome r = RunConvoy({"--headless", "--frames", "10", "--data-dir", Data(), "--input", script.string()});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("touches.txt:2"), std::string::npos) << r.err;
}

TEST_F(CommandLine, MissingMainSceneIsAnError) {
    // The assets folder exists with an empty `scenes` folder, so the run gets past the check of
    // `--assets` and fails on the scene itself.
    fs::create_directories(dir / "assets" / "scenes");
    const Outcome r = RunConvoy({"--headless", "--frames", "1", "--data-dir", Data(), "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Main"), std::string::npos) << r.err;
    // The start-up hooks' writes are on disk when the run returns, not still being written.
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
}

}  // namespace

namespace {

TEST_F(CommandLine, ValidateListsEveryProblemAndFailsOrPassesClean) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "Main.scene.json") << "[]";
    // Checked before the faulty scenes are added, so the later failure can only come from them.
    Outcome clean = RunConvoy({"validate", assets.string()});
    EXPECT_EQ(clean.code, 0) << clean.out << clean.err;

    // This scene is well-formed JSON with an unknown component type, while the next one breaks off
    // mid-value. Both must be reported by one run, so validation has to carry on after a problem.
    std::ofstream(assets / "scenes" / "Broken.scene.json") << R"([{"name": "A", "components": [{"type": "No::Such"}]}])";
    std::ofstream(assets / "scenes" / "Torn.scene.json") << R"([{"name": )";
    const Outcome broken = RunConvoy({"validate", assets.string()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.out.find("Broken.scene.json"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("No::Such"), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("Torn.scene.json"), std::string::npos) << broken.out;
}

TEST_F(CommandLine, ShippedContentValidates) {
    const Outcome r = RunConvoy({"validate"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

}  // namespace

namespace {

/// A track piece whose surface stores its mesh in "navmesh/Piece": ground of the given size.
std::string PieceTemplate(int groundWidth) {
    // The width is the ground's size along x and the sole difference between two templates made
    // here.
    return R"({"id": "piece", "name": "Piece", "components": [
        {"type": "engine::NavMeshSurface", "navMeshData": {"asset": "navmesh/Piece"}}],
      "children": [{"id": "ground", "name": "Ground", "transform": {"position": [0, -0.5, 0]},
        "components": [{"type": "engine::BoxCollider", "size": [)" +
           std::to_string(groundWidth) + R"(, 1, 20]}]}]})";
}

// Follows one piece through its states: no mesh, baked, outdated by an edit, baked again. Each
// step needs the files left by the one before.
TEST_F(CommandLine, BakeNavMeshStoresTheMeshAndValidateFlagsItOnceTheTemplateChanges) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "templates" / "track");
    std::ofstream(assets / "scenes" / "Main.scene.json") << "[]";
    std::ofstream(assets / "templates" / "track" / "Piece.template.json") << PieceTemplate(10);

    const Outcome missing = RunConvoy({"validate", assets.string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("no stored navigation mesh"), std::string::npos) << missing.out;

    const Outcome baked = RunConvoy({"bake-navmesh", assets.string()});
    ASSERT_EQ(baked.code, 0) << baked.out << baked.err;
    // The template's asset name `navmesh/Piece` maps to this path under `resources`, a folder the
    // test leaves to the bake to create.
    std::ifstream stored(assets / "resources" / "navmesh" / "Piece.asset.json");
    const auto asset = nlohmann::json::parse(stored);
    EXPECT_EQ(asset.at("type"), "engine::NavMeshData");
    EXPECT_FALSE(asset.at("data").get<std::string>().empty());
    const Outcome clean = RunConvoy({"validate", assets.string()});
    EXPECT_EQ(clean.code, 0) << clean.out << clean.err;

    // Widens the ground from 10 to 14 and leaves the stored mesh alone, so `validate` must notice
    // that the two no longer match.
    std::ofstream(assets / "templates" / "track" / "Piece.template.json", std::ios::trunc) << PieceTemplate(14);
    const Outcome stale = RunConvoy({"validate", assets.string()});
    EXPECT_EQ(stale.code, 1);
    EXPECT_NE(stale.out.find("templates/track/Piece: the stored navigation mesh"), std::string::npos) << stale.out;
    ASSERT_EQ(RunConvoy({"bake-navmesh", assets.string()}).code, 0);
    EXPECT_EQ(RunConvoy({"validate", assets.string()}).code, 0);
}

}  // namespace
