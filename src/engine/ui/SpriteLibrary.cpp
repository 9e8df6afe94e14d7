/*
 * Resolves sprite names to textures with stretch borders, touching the disk at most once per name
 * until the cache is cleared. A lookup that misses the map goes through name check, image load and
 * optional border read, and its outcome, success or failure, stays in the map. The generated disc
 * is kept beside the map in the same process-wide state and built on first request. Returned
 * pointers and references point into that state, so they hold only until `Clear`.
 */
#include "engine/ui/SpriteLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/content/Content.h"
#include "engine/core/FileSystem.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// Names are paths under `sprites/` made of plain segments, so content cannot reach other files.
bool IsSafeName(const std::string& name) {
    // The emptiness test comes first because `front()` and `back()` need at least one character.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t segmentStart = 0;
    // Runs one step past the end so the last segment is checked like the others: "ui/star" tests
    // "ui" at i = 2 and "star" at i = 7.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view segment(name.data() + segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..") return false;
            segmentStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

/// Reads the border of a side file into `sprite`; false with `error` set when the file is bad.
bool ReadBorder(const std::filesystem::path& file, Sprite& sprite, std::string& error) {
    const std::optional<std::string> text = FileSystem::ReadAll(file);
    // Stands as the reason when no text was read; the document is then a null JSON value, which
    // the object test rejects.
    std::string reason = "can't be read";
    const nlohmann::json document = text ? JsonRead::Text(*text, reason) : nlohmann::json();
    if (!document.is_object()) {
        error = file.string() + ": not a JSON object" + (reason.empty() ? "" : " (" + reason + ")");
        return false;
    }
    const auto border = document.find("border");
    if (border == document.end()) return true;
    if (!border->is_array() || border->size() != 4) {
        error = file.string() + ": \"border\" must be [left, bottom, right, top] in pixels";
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& value = (*border)[i];
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
            error = file.string() + ": \"border\" values must be numbers of 0 or more";
            return false;
        }
        // Stored as it goes, so a later bad value leaves a partial border: [4, 4, -1, 4] fails
        // with the first two set. The caller must reset it on failure.
        sprite.border[i] = value.get<float>();
    }
    const float width = static_cast<float>(sprite.texture->width()), height = static_cast<float>(sprite.texture->height());
    // Needs `sprite.texture` already loaded. Opposite edges may meet but not overlap: 32 + 32
    // passes on an image 64 wide, 32 + 33 does not.
    if (sprite.border[0] + sprite.border[2] > width || sprite.border[1] + sprite.border[3] > height) {
        error = file.string() + ": \"border\" is larger than the image";
        return false;
    }
    return true;
}

struct Library {
    std::unordered_map<std::string, std::optional<Sprite>> sprites;
    std::unique_ptr<Texture2D> dot;

    const Sprite* Load(const std::string& name) {
        // Inserts an empty entry before anything can fail, so each early return leaves the failure
        // remembered and its warning is not repeated on the next lookup.
        std::optional<Sprite>& entry = sprites[name];
        if (!IsSafeName(name)) {
            Log::Warning(Log::Format("Sprite \"{0}\": not a valid sprite name (plain names separated by '/'); drawn as a plain rectangle", name));
            return nullptr;
        }
        const std::filesystem::path root = Content::assetsRoot();
        if (root.empty()) {
            Log::Warning(Log::Format("Sprite \"{0}\": no content folder is open; drawn as a plain rectangle", name));
            return nullptr;
        }
        const std::filesystem::path base = root / "sprites" / name;
        std::string error;
        Sprite sprite;
        std::filesystem::path image = base;
        // Appending keeps dots in the name: "icon.v2" becomes "icon.v2.png", where
        // `replace_extension` would drop ".v2".
        image += ".png";
        // A missing file leaves `error` empty, which the warning below turns into "does not
        // exist".
        sprite.texture = std::filesystem::exists(image) ? Texture2D::Load(image, error) : nullptr;
        if (!sprite.texture) {
            Log::Warning(Log::Format("Sprite \"{0}\": {1}; drawn as a plain rectangle", name,
                                     error.empty() ? image.string() + " does not exist" : error));
            return nullptr;
        }
        std::filesystem::path side = base;
        side += ".sprite.json";
        if (std::filesystem::exists(side) && !ReadBorder(side, sprite, error)) {
            Log::Warning(Log::Format("Sprite \"{0}\": {1}; drawn without a border", name, error));
            std::fill(std::begin(sprite.border), std::end(sprite.border), 0.0f);
        }
        entry = std::move(sprite);
        // Later insertions don't move existing elements of an `unordered_map`, so this pointer
        // survives them.
        return &*entry;
    }
};

Library& State() {
    // Never destroyed at exit, for the same reason as the glyph atlas: textures report to the
    // texture registry when they go. `SpriteLibrary::Clear` frees the sprites in an orderly way.
    static Library& library = *new Library;
    return library;
}

}  // namespace

const Sprite* SpriteLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    Library& library = State();
    // A key with an empty optional means an earlier load failed, and is answered without trying
    // again.
    if (const auto found = library.sprites.find(name); found != library.sprites.end())
        return found->second ? &*found->second : nullptr;
    return library.Load(name);
}

const Texture2D& SpriteLibrary::Dot() {
    Library& library = State();
    if (!library.dot) {
        constexpr int kSize = 64;
        library.dot = std::make_unique<Texture2D>(kSize, kSize);
        auto& pixels = library.dot->pixels();
        // Centre 32 and radius 31 leave the outermost pixels transparent: at x = 63, y = 32 the
        // distance is about 31.504, so coverage clamps to 0; at x = 62 it is about 0.996, stored
        // as alpha 254.
        const float centre = kSize * 0.5f, radius = kSize * 0.5f - 1.0f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
                // A disc with an edge one pixel wide: anti-aliased at any size it is drawn.
                const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                std::uint8_t* pixel = &pixels[static_cast<std::size_t>(y * kSize + x) * 4];
                // White even where alpha is 0, so filtering across the edge blends in no dark
                // colour.
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
            }
    }
    return *library.dot;
}

// Remembered failures go too, so a missing sprite is looked for, and warned about, again.
void SpriteLibrary::Clear() {
    State().sprites.clear();
    State().dot.reset();
}

}  // namespace engine
