#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

/// A sprite: its texture and the border that stays unstretched when it is drawn larger or smaller
/// (left, bottom, right, top, in texture pixels; all 0 for a sprite that simply stretches).
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    bool sliced() const { return border[0] > 0.0f || border[1] > 0.0f || border[2] > 0.0f || border[3] > 0.0f; }
};

/// Sprites by name, read once from the content folder: "ui/star" is `<assets>/sprites/ui/star.png`,
/// with its border in the optional side file `ui/star.sprite.json` (`{"border": [l, b, r, t]}`).
/// A sprite that is missing or unreadable is reported once, naming it, and then draws as a plain
/// rectangle.
class SpriteLibrary {
public:
    /// The sprite called `name`, or nullptr (empty name, missing or bad file, no content folder).
    static const Sprite* Find(const std::string& name);
    /// A soft white disc (particles, line dots), made in code so it needs no file.
    static const Texture2D& Dot();
    /// Forgets every sprite, so the next use reads the files again (content folder changed, tests).
    static void Clear();
};

}  // namespace engine
