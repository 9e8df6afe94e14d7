#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/content/internal/ProblemReport.h"

namespace engine {
namespace content {
class ContentLibrary;
class TemplateValues;
}

/// The parsed root entry of a template file and the library its references resolve in.
struct TemplateDocument {
    nlohmann::json root;
    std::weak_ptr<content::ContentLibrary> library;
    /// The transform and component values of a clean build, which later builds are given. They are
    /// recorded at the second build: a template built once a run (a level's track) keeps nothing.
    mutable std::shared_ptr<const content::TemplateValues> values;
    mutable bool builtClean = false;
};

namespace content {

using Json = nlohmann::json;

/// Which folder a template lives in: `templates/` (by path) or `resources/` (by resource name).
enum class TemplateFolder { Templates, Resources };

/// The outcome of looking up a resource or template: `error` says why nothing came back; `found`
/// false with no error means there is no such file.
template <class T>
struct Lookup {
    T value{};
    bool found = false;
    std::string error;
};

/// One assets folder and what has been read from it: settings assets (owned here, for as long as the
/// library lives) and parsed templates, each read once.
class ContentLibrary : public std::enable_shared_from_this<ContentLibrary> {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const std::filesystem::path& root() const { return root_; }
    /// How messages name a file under the root: "assets/scenes/Main.scene.json".
    std::string Label(const std::filesystem::path& relative) const;

    /// The settings asset `resources/<name>.asset.json`. Problems inside the file go to `problems`.
    Lookup<Asset*> LoadAsset(std::string_view name, ProblemReport& problems);
    /// The template `<folder>/<path>.template.json`, parsed once and shared.
    Lookup<std::shared_ptr<const Template>> LoadTemplate(TemplateFolder folder, std::string_view path,
                                                         ProblemReport& problems);

private:
    Asset* ReadAsset(const Json& document, std::string_view name, const std::string& label, ProblemReport& problems);

    std::filesystem::path root_;
    std::string rootName_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::vector<std::string> assetsLoading_;  ///< resources being read, to catch reference cycles
    std::map<std::pair<TemplateFolder, std::string>, std::shared_ptr<const Template>> templates_;
};

/// Why `path` can't name a file inside a content folder (empty, absolute, "." or ".." parts,
/// backslashes), or empty when it can.
std::string CheckContentPath(std::string_view path);

/// Parses a content file; a malformed one becomes a problem naming the file and where it breaks.
std::optional<Json> ParseContent(std::string_view text, const std::string& label, ProblemReport& problems);

/// The text of a content file: not found when there is no such regular file, an error naming
/// `label` when it can't be read.
Lookup<std::string> ReadContentFile(const std::filesystem::path& path, const std::string& label);

/// The library `Content::Initialise` opened, or nullptr.
ContentLibrary* CurrentLibrary();

}  // namespace content
}  // namespace engine
