#pragma once
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"

namespace engine {

/// Settings assets and resource templates of the open content folder (`Content::Initialise`), by
/// resource name: "GameSettings" is `resources/GameSettings.asset.json`, "levels/Level_01" is
/// `resources/levels/Level_01.asset.json`. Each is read once and cached for as long as the folder
/// stays open; the same name always answers the same object.
class Resources {
public:
    /// The asset called `name` as a `T`. nullptr without a word when there is no such file; nullptr
    /// with the problems logged when the file is broken, holds another type, or the name leaves the
    /// resources folder.
    template <class T>
    static T* Load(std::string_view name) {
        static_assert(std::is_base_of_v<Asset, T>, "Resources::Load<T> needs a settings asset type");
        Asset* asset = LoadAsset(name);
        if (!asset) return nullptr;
        if (T* typed = dynamic_cast<T*>(asset)) return typed;
        ReportWrongType(name, *asset, typeid(T));
        return nullptr;
    }
    /// The asset called `name`, of whatever type it is; same rules as `Load`.
    static Asset* LoadAsset(std::string_view name);
    /// The template `resources/<name>.template.json` ("BannerBackground"); empty without a word when
    /// there is none, empty with the problems logged when it is broken.
    static TemplateRef LoadTemplate(std::string_view name);

private:
    static void ReportWrongType(std::string_view name, const Asset& asset, std::type_index wanted);
};

}  // namespace engine
