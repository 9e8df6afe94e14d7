/*
 * Reads and writes single content files as plain JSON, without building any object from them. Both
 * readers go through `Read`, whose result keeps an unreadable file (null) apart from malformed
 * text (discarded), and each decides what to make of the two. The writer builds its JSON in memory
 * and passes the finished text to `FileSystem`. Nothing is cached, so each call reads its file
 * again.
 */
#include "engine/content/ContentFiles.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileSystem.h"
#include "engine/core/JsonRead.h"

namespace engine::ContentFiles {
namespace {

/// The file's JSON; null when it can't be read, discarded (with `error` set) when it is not JSON.
nlohmann::json Read(const std::filesystem::path& file, std::string& error) {
    const auto text = FileSystem::ReadAll(file);
    return text ? JsonRead::Text(*text, error) : nlohmann::json();
}

}  // namespace

bool RootComponentAsset(const std::filesystem::path& templateFile, std::string_view componentType,
                        std::string_view field, std::string& asset, std::string& error) {
    asset.clear();
    std::string reason;
    const nlohmann::json root = Read(templateFile, reason);
    // Only malformed text counts as a failure here: an unreadable file gives null, which is not
    // discarded and ends as true with `asset` empty.
    if (root.is_discarded()) {
        error = "not JSON (" + reason + ")";
        return false;
    }
    // A root that is not an object yields `end()`, so the next test covers it and a missing list
    // alike.
    const auto components = root.is_object() ? root.find("components") : root.end();
    if (components == root.end() || !components->is_array()) return true;
    for (const nlohmann::json& component : *components) {
        if (!component.is_object()) continue;
        const auto type = component.find("type");
        // The string test must come before `get_ref`, which throws on a value of another kind.
        if (type == component.end() || !type->is_string() || type->get_ref<const std::string&>() != componentType) continue;
        const auto reference = component.find(std::string(field));
        if (reference == component.end() || !reference->is_object()) continue;
        const auto name = reference->find("asset");
        // A component of the right type that names no asset doesn't end the search; a later one of
        // that type may still name one.
        if (name == reference->end() || !name->is_string()) continue;
        asset = name->get<std::string>();
        return true;
    }
    return true;
}

std::optional<std::string> AssetText(const std::filesystem::path& assetFile, std::string_view field) {
    std::string ignored;  // a file that is not JSON holds no text either
    const nlohmann::json asset = Read(assetFile, ignored);
    if (!asset.is_object()) return std::nullopt;
    const auto value = asset.find(std::string(field));
    if (value == asset.end() || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::string WriteAsset(const std::filesystem::path& assetFile, std::string_view type,
                       const std::map<std::string, std::string>& textFields) {
    nlohmann::json asset = {{"type", type}};
    // An entry called "type" in `textFields` would replace the type written above.
    for (const auto& [name, value] : textFields) asset[name] = value;
    return FileSystem::WriteAtomic(assetFile, asset.dump(2) + "\n");
}

}  // namespace engine::ContentFiles
