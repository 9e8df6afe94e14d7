/*
 * Bakes the navigation meshes of templates into asset files, and finds stored meshes that differ
 * from a fresh bake. Both entry points get their work from FindJobs, which pairs a template with
 * the asset its root surface names, and call Bake inside a ContentSession. RunBakeNavMesh writes
 * the result to the asset, while StaleNavMeshes only compares it. A template loads only if its
 * asset file exists, so the first creates missing files before opening the session and the second
 * reports those templates and leaves them out.
 */
#include "app/BakeNavMesh.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupHooks.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSurface.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemplateSuffix = ".template.json";
constexpr std::string_view kSurfaceType = "engine::NavMeshSurface";
constexpr std::string_view kDataType = "engine::NavMeshData";

/// A template whose root surface stores its mesh in an asset.
struct Job {
    std::string templatePath;  ///< "track/levels/Level_01"
    std::string assetPath;     ///< "navmesh/Level_01"
};

// A missing folder gives no jobs and is no failure. A template that can't be read is reported to
// `err` and skipped, so the rest are still returned. `failed` is set but never cleared here, so
// the caller has to start it at false.
std::vector<Job> FindJobs(const fs::path& templates, std::ostream& err, bool& failed) {
    std::vector<Job> jobs;
    if (!fs::is_directory(templates)) return jobs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(templates)) {
        const std::string file = entry.path().generic_string();
        if (!entry.is_regular_file() || !file.ends_with(kTemplateSuffix)) continue;
        // The asset the root's surface names in `navMeshData`.
        std::string asset, error;
        if (!engine::ContentFiles::RootComponentAsset(entry.path(), kSurfaceType, "navMeshData", asset, error)) {
            err << "convoy: " << file << ": " << error << "; run convoy validate\n";
            failed = true;
            continue;
        }
        // No error and no name: the root has no stored mesh to bake, so the template is not a job.
        if (asset.empty()) continue;
        std::string relative = fs::relative(entry.path(), templates).generic_string();
        // Cuts the 14 characters of the suffix: "track/levels/Level_01.template.json" becomes
        // "track/levels/Level_01". The ends_with test above ensures the text is long enough.
        relative.resize(relative.size() - kTemplateSuffix.size());
        jobs.push_back({relative, asset});
    }
    // Directory iteration has no fixed order; sorting keeps the bake order and the messages the
    // same from run to run.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.templatePath < b.templatePath; });
    return jobs;
}

/// Bakes one template in `scene`; the stored form of the mesh, or empty with `problem` set.
std::string Bake(const Job& job, std::string& problem) {
    // Loading by template path needs the content that a ContentSession has opened, so one must be
    // alive during the call.
    const engine::TemplateRef original = engine::Templates::Load(job.templatePath);
    engine::SceneObject* copy = original ? engine::Instantiate(original) : nullptr;
    if (!copy) {
        problem = "the template does not load";
        return {};
    }
    std::string stored;
    engine::NavMeshSurface* surface = copy->GetComponent<engine::NavMeshSurface>();
    if (!surface) problem = "its root has no engine::NavMeshSurface";
    else if (!surface->BuildNavMesh()) problem = "nothing walkable was baked (see the log above)";
    else stored = surface->activeData()->data();
    // Reached on failure too, so the copy is gone before the next template is baked. The mesh text
    // was copied into `stored` first.
    engine::Object::DestroyImmediate(copy);
    return stored;
}

/// Content and settings assets loaded from `assets`, without the game's scene, for as long as it
/// lives. The start-up hooks run against a scratch data folder: checking content must not count as
/// a session of the player's game or write into the player's files.
class ContentSession {
public:
    explicit ContentSession(const fs::path& assets)
        : scratch_(fs::temp_directory_path() / ("convoy-content-" + std::to_string(::getpid()))) {
        // The path has to be set before the hooks run, or they would work on the player's own data
        // folder. The process id in its name keeps two simultaneous runs apart.
        engine::Application::SetPersistentDataPath(scratch_);
        engine::Content::Initialise(assets);
        engine::StartupHooks::RunAll();
    }
    ~ContentSession() {
        // Shutdown goes before the removal, so anything it may still write lands in the scratch
        // folder and is deleted with it. The error code keeps remove_all from throwing out of a
        // destructor.
        Shutdown();
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
    // A copy would shut down and delete the same folder a second time.
    ContentSession(const ContentSession&) = delete;
    ContentSession& operator=(const ContentSession&) = delete;

private:
    fs::path scratch_;
};

// For "navmesh/Level_01" this gives resources/navmesh/Level_01.asset.json under `assets`.
fs::path AssetFile(const fs::path& assets, const Job& job) {
    return assets / "resources" / (job.assetPath + ".asset.json");
}

}  // namespace

int RunBakeNavMesh(const fs::path& assets, std::ostream& out, std::ostream& err) {
    bool failed = false;
    const std::vector<Job> jobs = FindJobs(assets / "templates", err, failed);
    // A template naming an asset that does not exist yet does not load: start it out empty.
    for (const Job& job : jobs) {
        // An existing asset is left alone, so its old mesh survives if the bake below fails.
        if (fs::exists(AssetFile(assets, job))) continue;
        if (std::string error = engine::ContentFiles::WriteAsset(AssetFile(assets, job), kDataType); !error.empty()) {
            err << "convoy: can't write " << AssetFile(assets, job).string() << ": " << error << "\n";
            // Gives up at once, unlike the failures further down, which move on to the next
            // template.
            return 1;
        }
    }
    {
        const ContentSession content(assets);
        for (const Job& job : jobs) {
            std::string problem;
            const std::string stored = Bake(job, problem);
            // Nothing is written for a failed bake: the asset keeps its earlier mesh, or stays the
            // empty one made above.
            if (stored.empty()) {
                err << "convoy: templates/" << job.templatePath << ": " << problem << "\n";
                failed = true;
                continue;
            }
            if (std::string error = engine::ContentFiles::WriteAsset(AssetFile(assets, job), kDataType, {{"data", stored}});
                !error.empty()) {
                err << "convoy: can't write " << AssetFile(assets, job).string() << ": " << error << "\n";
                failed = true;
                continue;
            }
            out << "templates/" << job.templatePath << " -> resources/" << job.assetPath << ".asset.json\n";
        }
    }
    out << jobs.size() << " templates with a stored navigation mesh, " << (failed ? "some failed" : "all baked") << "\n";
    // One failure is enough for exit code 1, even though the other templates' assets have been
    // written.
    return failed ? 1 : 0;
}

// Returns a message for each missing or outdated mesh. The comparison is by exact text, so it
// relies on an unchanged template baking to the same text each time.
std::vector<std::string> StaleNavMeshes(const fs::path& assets) {
    std::vector<std::string> problems;
    std::ostringstream unreadable;
    bool failed = false;
    const std::vector<Job> jobs = FindJobs(assets / "templates", unreadable, failed);  // validate reports bad JSON
    // Points into `jobs`, which is const and outlives this list, so the pointers stay valid.
    std::vector<const Job*> present;
    for (const Job& job : jobs) {
        if (fs::exists(AssetFile(assets, job))) present.push_back(&job);
        else problems.push_back("templates/" + job.templatePath + ": no stored navigation mesh resources/" +
                                job.assetPath + ".asset.json; run convoy bake-navmesh");
    }
    // Opening a session loads content and runs the start-up hooks, which is wasted when there is
    // nothing to compare.
    if (present.empty()) return problems;
    const ContentSession content(assets);
    for (const Job* job : present) {
        const std::optional<std::string> stored = engine::ContentFiles::AssetText(AssetFile(assets, *job), "data");
        std::string problem;
        const std::string fresh = Bake(*job, problem);
        if (fresh.empty()) continue;  // the template's own problems are reported by validation
        // An asset without readable "data" counts as empty text. `fresh` is not empty here, so
        // such an asset is reported as out of date, as is one that RunBakeNavMesh started out
        // empty and could not fill.
        if (stored.value_or("") != fresh)
            problems.push_back("templates/" + job->templatePath + ": the stored navigation mesh resources/" +
                               job->assetPath + ".asset.json is out of date; run convoy bake-navmesh");
    }
    return problems;
}

}  // namespace app
