#pragma once
#include <cstddef>
#include <span>

namespace engine {

class Renderer;

/// Decides, once a frame at the render step, which renderers a camera sees. Every enabled renderer
/// whose world bounds meet the frustum of an enabled camera that draws the renderer's layer is
/// visible; a renderer whose state changed tells the components of its object through
/// `OnBecameVisible` / `OnBecameInvisible`. The null back-end of headless runs runs it too, since
/// game logic reads it. Nothing allocates once the renderer and camera lists have grown.
class Visibility {
public:
    /// The pass: called by the loop at the render step.
    static void Update();
    /// Enabled renderers known to the pass.
    static std::size_t rendererCount();
    /// Enabled renderers known to the pass, for the graphics back-end; a slot may be null (a
    /// renderer switched off since the last pass).
    static std::span<Renderer* const> renderers();

private:
    friend class Renderer;
    static void Add(Renderer* renderer);
    /// Forgets a renderer; safe while the pass is running (a hook switching a renderer off).
    static void Remove(Renderer* renderer);
};

}  // namespace engine
