#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math/Bounds.h"

namespace engine {

class Renderer;

/// Decides, once a frame at the render step, which renderers a camera sees. Every enabled renderer
/// whose world bounds meet the frustum of an enabled camera that draws the renderer's layer is
/// visible; a renderer whose state changed tells the components of its object through
/// `OnBecameVisible` / `OnBecameInvisible`. The null back-end of headless runs runs it too, since
/// game logic reads it.
///
/// While a drawing back-end is attached the pass follows every enabled renderer. Otherwise it
/// follows only those whose object holds a component that listens for visibility, and those whose
/// `isVisible` was read: the first read of any other renderer is answered from its box against the
/// views of the last pass (see docs/performance.md, "Visibility: a headless run follows only what
/// someone listens to").
///
/// The pass keeps every enabled renderer's world box, visibility and move flag in arrays of its own,
/// one slot per renderer, so a frame reads no renderer that stood still. Renderers that have stood
/// still for a few frames are gathered by the world cell they stand in; a cell's box is tested
/// first, and only the members of a cell across a frustum's edge are tested one by one. A renderer
/// that moved is first judged by a sphere around its pivot, from its local values and its parent's
/// matrix, and its own world matrix is rebuilt only when the sphere lies across an edge (see
/// docs/performance.md, Visibility). A cell wholly in or out of view, and a still renderer's answer,
/// are kept without a test while the views have moved less than their margin since. Nothing
/// allocates once the slots and cells have grown.
class Visibility {
public:
    /// The pass: called by the loop at the render step.
    static void Update();
    /// Enabled renderers the pass follows.
    static std::size_t rendererCount();
    /// Enabled renderers the pass leaves alone until something reads or listens to them, for
    /// benchmarks and tests (their order changes as they come and go).
    static std::span<Renderer* const> unfollowed();
    /// A drawing back-end attached (true) or detached (false). Attached, every enabled renderer is
    /// followed from the next pass on, which tests each of them anew; detached, those nobody reads or
    /// listens to are let go.
    static void FollowEveryRenderer(bool drawing);
    /// Enabled renderers known to the pass, for the graphics back-end; a slot may be null (a
    /// renderer switched off, or a slot free for the next one).
    static std::span<Renderer* const> renderers();
    /// The world box of `renderers()[index]` (a slot holding a renderer): the pass's own copy, or
    /// rebuilt when the renderer moved since it was built, so the back-end culls without reading
    /// renderers it does not draw.
    static Bounds worldBox(std::size_t index);
    /// Cells holding still renderers at the last pass.
    static std::size_t groupCount();

private:
    friend class Renderer;
    /// A renderer switched on: followed at once when wanted, else left alone.
    static void Add(Renderer* renderer);
    /// Gives a renderer a slot, starting from the answer `visible`.
    static void Follow(Renderer* renderer, bool visible);
    /// Forgets a renderer, safe while the pass is running (a hook switching a renderer off); true
    /// when it was visible.
    static bool Remove(Renderer* renderer);
    static bool IsVisible(const Renderer* renderer);
    /// Follows or lets go of a renderer after its object gained its first listener or lost its last.
    static void Refollow(Renderer* renderer);
    static void BoundsChanged(const Renderer* renderer);
    /// The renderer's slot, or -1 when it has none.
    static std::int32_t SlotOf(const Renderer* renderer);
};

}  // namespace engine
