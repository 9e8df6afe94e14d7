#pragma once
#include "engine/render/DrawList2D.h"

namespace engine {

class Text;
class TextLayout;

/// Turns the canvases of the loaded scenes into the frame's 2D draw list. Canvases draw in
/// `sortingOrder`, equal orders in creation order; within a canvas, in hierarchy order (depth first,
/// children after their parent, later siblings on top). Inactive objects and disabled graphics are
/// skipped; a canvas inside another draws on its own. Images draw their sprites (nine-sliced when
/// the sprite has a border, cut from the left by `fillAmount`), raw images their render target or
/// texture, texts their glyphs from the shared atlas, and shapes and UI particles their geometry; a
/// particle system placed on a canvas draws its particles as dots. Once warm, building the list of
/// an unchanged interface does not allocate.
class UiDrawing {
public:
    /// Clears `out` and fills it with this frame's interface.
    static void Build(DrawList2D& out);
    /// The layout `text` was drawn with in the last `Build` (nullptr if it was not drawn), for tests
    /// and tools.
    static const TextLayout* LayoutOf(const Text& text);
    /// Releases glyphs, sprites, fonts and cached layouts (at shutdown; drawing again starts over).
    static void Shutdown();
};

}  // namespace engine
