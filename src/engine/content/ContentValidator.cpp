/*
 * Test-loads a whole content folder and gathers what goes wrong. `ValidateContent` walks a table
 * of file kinds, lists the matching files with `ContentFiles` and passes each name to a `Checker`,
 * which loads it through its own library, builds scenes and templates into a scratch scene and
 * destroys the objects again. Faults from every step collect in one shared report, which is
 * stripped of repeats at the end. Awakening is held back for the whole walk.
 */
#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/ContentLibrary.h"
#include "engine/content/internal/SceneFile.h"
#include "engine/content/internal/TreeBuilder.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Names of the files under `folder` ending in `suffix`, relative to it, without the suffix, sorted.
std::vector<std::string> ContentFiles(const fs::path& folder, std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code error;
    // The error-code overloads keep the walk from throwing: a folder that does not exist sets
    // `error`, the loop body never runs and the list stays empty, so a content folder may lack any
    // of the subfolders.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string relative = fs::relative(it->path(), folder, error).generic_string();
        // The strict size test skips a file named just like the suffix, which would leave an empty
        // name. With ".asset.json" (11 characters), "levels/Level_01.asset.json" (26) keeps its
        // first 15, "levels/Level_01".
        if (it->is_regular_file(error) && relative.size() > suffix.size() && relative.ends_with(suffix))
            names.push_back(relative.substr(0, relative.size() - suffix.size()));
    }
    // Directory iteration has no specified order; sorting makes the report come out the same on
    // every run.
    std::sort(names.begin(), names.end());
    return names;
}

/// Checks one content file at a time into a scratch scene, keeping nothing built.
class Checker {
public:
    // The library is separate from the one `Content` holds open, so checking a folder leaves the
    // running content and its caches alone. The persistent scene must exist, as it is dereferenced
    // here.
    Checker(const fs::path& root, content::ProblemReport& problems)
        : library_(std::make_shared<content::ContentLibrary>(root)),
          problems_(problems),
          scratch_(*SceneManager::persistentScene()) {}

    void CheckScene(const std::string& name) {
        const fs::path relative = fs::path("scenes") / (name + ".scene.json");
        const std::string label = library_->Label(relative);
        // Names come from a recursive walk and use forward slashes on every platform, so a slash
        // means the file lies in a subfolder. The file is still checked after this is reported.
        if (name.find('/') != std::string::npos)
            problems_.AddText(label + ": scenes are loaded by plain name, so a scene file must sit directly in scenes/");
        const content::Lookup<std::string> text = content::ReadContentFile(library_->root() / relative, label);
        if (!text.error.empty()) problems_.AddText(text.error);
        for (SceneObject* root : content::BuildSceneFile(scratch_, text.value, label, library_.get(), problems_))
            Object::DestroyImmediate(root);
    }

    void CheckTemplate(content::TemplateFolder folder, const std::string& path) {
        // Loading may write its own lines to the report. The count taken before tells whether it
        // did, and the returned error is added only if it did not, so one fault is not listed
        // twice.
        const std::size_t before = problems_.count();
        const auto found = library_->LoadTemplate(folder, path, problems_);
        if (!found.error.empty() && problems_.count() == before) problems_.AddText(found.error);
        if (!found.value) return;
        content::TemplateChain chain;
        Object::DestroyImmediate(content::TreeBuilder::BuildTemplate(*found.value, scratch_, nullptr, problems_, chain, 0));
    }

    void CheckAsset(const std::string& name) {
        const std::size_t before = problems_.count();
        const auto found = library_->LoadAsset(name, problems_);
        if (!found.error.empty() && problems_.count() == before) problems_.AddText(found.error);
        if (!found.value) return;
        const std::string label = library_->Label(fs::path("resources") / (name + ".asset.json"));
        // The asset's own checks return bare lines, so the file label is put in front here.
        for (const std::string& problem : found.value->Problems()) problems_.AddText(label + ": " + problem);
    }

private:
    std::shared_ptr<content::ContentLibrary> library_;
    content::ProblemReport& problems_;
    Scene& scratch_;
};

}  // namespace

ContentValidation ValidateContent(const fs::path& assetsRoot) {
    ContentValidation result;
    content::ProblemReport problems;
    // Registration faults go in before the folder is looked at, so they are reported even when the
    // folder does not exist.
    for (const std::string& problem : TypeRegistry::Problems()) problems.AddText("type registry: " + problem);
    std::error_code error;
    if (!fs::is_directory(assetsRoot, error)) {
        problems.AddText(assetsRoot.string() + ": no such content folder");
    } else {
        // Nothing built here may wake: it is all destroyed before this scope ends.
        const Lifecycle::DeferAwake deferAwake;
        // Declared after the awakening guard and so destroyed before it: the checker lets go of
        // its library while awakening is still held back.
        Checker check(assetsRoot, problems);
        using Check = void (*)(Checker&, const std::string&);
        // The order of the rows sets the order of the report. `resources` is walked twice, once
        // for assets and once for templates, told apart by suffix. The lambdas capture nothing,
        // which lets them convert to the plain function pointer.
        const struct {
            const char* folder;
            const char* suffix;
            Check check;
        } kinds[] = {
            {"scenes", ".scene.json", [](Checker& c, const std::string& name) { c.CheckScene(name); }},
            {"templates", ".template.json",
             [](Checker& c, const std::string& path) { c.CheckTemplate(content::TemplateFolder::Templates, path); }},
            {"resources", ".asset.json", [](Checker& c, const std::string& name) { c.CheckAsset(name); }},
            {"resources", ".template.json",
             [](Checker& c, const std::string& name) { c.CheckTemplate(content::TemplateFolder::Resources, name); }},
        };
        for (const auto& kind : kinds) {
            for (const std::string& name : ContentFiles(assetsRoot / kind.folder, kind.suffix)) {
                kind.check(check, name);
                ++result.filesChecked;
            }
        }
    }
    // Keeps the first appearance of each line and its place: A, B, A becomes A, B. The set stores
    // its own copy, so moving the string into the result afterwards is harmless.
    std::unordered_set<std::string> seen;
    for (std::string& problem : problems.Take())
        if (seen.insert(problem).second) result.problems.push_back(std::move(problem));
    return result;
}

}  // namespace engine
