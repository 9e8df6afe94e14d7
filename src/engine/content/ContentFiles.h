#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ContentFiles {

/// What a template file's root says about one of its components: the settings asset that the
/// root's `componentType` names in its reference `field` (`{"asset": "<name>"}`), so tools
/// can find templates by what they store without loading them (the first such component that
/// names one). Empty when it names none (or the
/// file can't be read); false with `error` set when the file is not JSON.
bool RootComponentAsset(const std::filesystem::path& templateFile, std::string_view componentType,
                        std::string_view field, std::string& asset, std::string& error);

/// The text field `field` of a settings-asset file; nothing when the file can't be read, is not a
/// JSON object or has no text under that name.
std::optional<std::string> AssetText(const std::filesystem::path& assetFile, std::string_view field);

/// Writes a settings-asset file of type `type` with the given text fields, laid out as content files
/// are (keys in order, two-space indent, a final newline), atomically. An error text, empty on success.
std::string WriteAsset(const std::filesystem::path& assetFile, std::string_view type,
                       const std::map<std::string, std::string>& textFields = {});

}  // namespace engine::ContentFiles
