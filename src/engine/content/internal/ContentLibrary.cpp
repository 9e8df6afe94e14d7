/*
 * Finds, parses and caches settings assets and templates under one root folder. LoadAsset and
 * LoadTemplate follow the same path: check the name, try the cache, read the file, parse it, and
 * store the result only on success, so a broken file is read again at the next request. ReadAsset
 * passes this library on in its read context, so an asset's fields can load further assets while
 * it is itself still loading; the list of names in progress catches cycles among them.
 */
#include "engine/content/internal/ContentLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/content/TypeRegistry.h"
#include "engine/content/internal/ValueReader.h"
#include "engine/core/FileSystem.h"
#include "engine/core/JsonRead.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;

/// The last part of a resource name: an asset's own name ("Level_01" for "levels/Level_01").
std::string LastPart(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {
    // A root written "assets/" has an empty filename, so the trailing slash is dropped to get
    // "assets". A root of "/" has no filename even then, and the whole path serves as the name.
    fs::path normal = root_.lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    rootName_ = normal.filename().empty() ? normal.string() : normal.filename().string();
}

std::string ContentLibrary::Label(const fs::path& relative) const {
    return rootName_ + "/" + relative.generic_string();
}

Lookup<Asset*> ContentLibrary::LoadAsset(std::string_view name, ProblemReport& problems) {
    // Checked before the name becomes part of a path, so a refused name never reaches the disk.
    if (const std::string fault = CheckContentPath(name); !fault.empty())
        return {nullptr, false, "resource name " + Quote(name) + " " + fault};
    const std::string key(name);
    if (const auto cached = assets_.find(key); cached != assets_.end()) return {cached->second.get(), true, {}};
    // An asset enters the cache only after its fields are read, so one still in progress gets past
    // the cache test to this one. If A refers to B and B to A, the second request for A ends here
    // instead of recursing forever.
    if (std::find(assetsLoading_.begin(), assetsLoading_.end(), key) != assetsLoading_.end())
        return {nullptr, true, "resource " + Quote(name) + " refers back to itself"};

    const fs::path relative = fs::path("resources") / (key + ".asset.json");
    const std::string label = Label(relative);
    const Lookup<std::string> text = ReadContentFile(root_ / relative, label);
    // A missing file passes on found = false with an empty error, which leaves the caller to word
    // the message.
    if (!text.found || !text.error.empty()) return {nullptr, text.found, text.error};
    // The report is shared by the whole load and may already hold problems, so only growth from
    // here counts against this asset.
    const std::size_t problemsBefore = problems.count();
    assetsLoading_.push_back(key);
    Asset* asset = nullptr;
    if (std::optional<Json> document = ParseContent(text.value, label, problems))
        asset = ReadAsset(*document, name, label, problems);
    assetsLoading_.pop_back();
    if (!asset || problems.count() > problemsBefore) return {nullptr, true, "resource " + Quote(name) + " is broken"};
    return {asset, true, {}};
}

Asset* ContentLibrary::ReadAsset(const Json& document, std::string_view name, const std::string& label,
                                 ProblemReport& problems) {
    Location where{label, {}, {}};
    // A document that isn't an object is given end(), so it gets the same message as a missing or
    // non-string type.
    const auto typeName = document.is_object() ? document.find("type") : document.end();
    if (typeName == document.end() || !typeName->is_string()) {
        problems.Add(where, R"(a settings asset file is an object {"type": "<Type>", …fields…})");
        return nullptr;
    }
    const std::string& type = typeName->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(type);
    // Stays null for an unknown type and for one of another kind; `info` then tells the two
    // messages apart.
    std::unique_ptr<Asset> asset = info && info->kind() == TypeKind::Asset ? info->NewAsset() : nullptr;
    if (!asset) {
        problems.Add(where, (info ? type + " is not a settings asset type" : "unknown asset type " + Quote(type)));
        return nullptr;
    }
    asset->SetName(LastPart(name));
    const FieldStep step(where, info->shortName());
    ReadContext context{problems, where, this, nullptr};
    const std::size_t problemsBefore = problems.count();
    ReadFields(*info, info->FromObject(*asset), document, context, 0, "type");
    // Returning here destroys the partly filled asset before anything can point to it through the
    // cache.
    if (problems.count() > problemsBefore) return nullptr;
    // Taken before the move below empties `asset`. The pointer stays good while the library lives,
    // since a rehash of the map moves only the owning pointers.
    Asset* loaded = asset.get();
    assets_.emplace(std::string(name), std::move(asset));
    return loaded;
}

Lookup<std::shared_ptr<const Template>> ContentLibrary::LoadTemplate(TemplateFolder folder, std::string_view path,
                                                                     ProblemReport& problems) {
    if (const std::string fault = CheckContentPath(path); !fault.empty())
        return {nullptr, false, "template path " + Quote(path) + " " + fault};
    // The folder is part of the key, so the same path under templates/ and resources/ gives two
    // separate entries.
    auto key = std::make_pair(folder, std::string(path));
    if (const auto cached = templates_.find(key); cached != templates_.end()) return {cached->second, true, {}};

    const fs::path relative =
        fs::path(folder == TemplateFolder::Templates ? "templates" : "resources") / (key.second + ".template.json");
    const std::string label = Label(relative);
    const Lookup<std::string> text = ReadContentFile(root_ / relative, label);
    if (!text.found || !text.error.empty()) return {nullptr, text.found, text.error};
    std::optional<Json> document = ParseContent(text.value, label, problems);
    // Text that failed to parse was already reported by ParseContent, so only a parsed non-object
    // adds a problem here.
    if (document && !document->is_object())
        problems.Add({label, {}, {}}, "a template file holds one object entry");
    if (!document || !document->is_object())
        return {nullptr, true, "template " + Quote(path) + " is broken"};
    // The library owns its templates, so the document refers back to it weakly to avoid an
    // ownership cycle. The library must itself be held by a shared_ptr, or this reference is
    // empty.
    auto parsed = std::make_shared<TemplateDocument>(TemplateDocument{std::move(*document), weak_from_this(), {}, false});
    auto loaded = std::make_shared<const Template>(key.second, label, std::move(parsed));
    // `key` is moved only now, because the template above still needed its path.
    templates_.emplace(std::move(key), loaded);
    return {std::move(loaded), true, {}};
}

std::string CheckContentPath(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.front() == '/') return "is an absolute path";
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return "holds a backslash or a NUL";
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is seen: for "a/" the second round
    // starts at 2, finds an empty part and refuses the path. For "a" the next start is 2, past the
    // size of 1, and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return "leaves its folder or has an empty part";
        start = end + 1;
    }
    return {};
}

std::optional<Json> ParseContent(std::string_view text, const std::string& label, ProblemReport& problems) {
    std::string error;
    Json document = JsonRead::Text(text, error);
    if (error.empty()) return document;
    problems.Add({label, {}, {}}, "malformed JSON: " + error);
    return std::nullopt;
}

Lookup<std::string> ReadContentFile(const fs::path& path, const std::string& label) {
    std::error_code error;
    // With an error code the test doesn't throw; a path whose status can't be read counts as not
    // found.
    if (!fs::is_regular_file(path, error)) return {};
    std::optional<std::string> text = FileSystem::ReadAll(path);
    if (!text) return {{}, true, "can't read " + label};
    return {std::move(*text), true, {}};
}

}  // namespace engine::content
