#include "engine/render/Visibility.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// A camera's view for this pass.
struct CameraView {
    Frustum frustum;
    std::int32_t cullingMask = 0;
};

struct State {
    /// Enabled renderers in the order they were enabled; a removed one leaves a null until the
    /// next pass closes the gap, so removing during the pass never shifts what is left to visit.
    std::vector<Renderer*> renderers;
    bool hasHoles = false;
    std::vector<CameraView> views;
};

State& state() {
    static State instance;
    return instance;
}

bool Draws(const CameraView& view, int layer) { return (view.cullingMask & (std::int32_t{1} << layer)) != 0; }

/// Whether a camera of `views` that draws `layer` (read only when asked: a camera that draws every
/// layer never needs it) has `world` in its frustum.
template <class Layer>
bool SeenByAny(const std::vector<CameraView>& views, Layer&& layer, const Bounds& world, std::uint8_t& cullingHint) {
    int known = -1;
    for (const CameraView& view : views) {
        if (view.cullingMask != -1) {
            if (known < 0) known = layer();
            if (!Draws(view, known)) continue;
        }
        // The hint is kept for the first camera, which sees (or misses) the most.
        if (&view == views.data() ? view.frustum.Intersects(world, cullingHint) : view.frustum.Intersects(world))
            return true;
    }
    return false;
}

}  // namespace

void Visibility::Update() {
    State& s = state();
    if (s.hasHoles) {
        std::erase(s.renderers, nullptr);
        s.hasHoles = false;
    }
    // Cameras are read once, before any hook runs: a hook that moves a camera shows next frame.
    s.views.clear();
    for (const Camera* camera : Camera::allCameras())
        s.views.push_back({Frustum(camera->projectionMatrix() * camera->worldToCameraMatrix()), camera->cullingMask});
    // Renderers enabled by a hook join the list at its end and are judged in this same pass.
    for (std::size_t i = 0; i < s.renderers.size(); ++i) {
        Renderer* renderer = s.renderers[i];
        if (!renderer) continue;
        // The pass is bound by memory, not arithmetic: it reads the renderer alone, not its
        // transform (which raises the renderer's flag when it moves) nor, mostly, its object.
        const bool seen = SeenByAny(
            s.views, [renderer] { return renderer->sceneObject().layer(); }, renderer->PassBounds(), renderer->cullingHint_);
        if (seen != renderer->isVisible()) renderer->SetVisible(seen);
    }
}

std::size_t Visibility::rendererCount() {
    const auto& renderers = state().renderers;
    return renderers.size() - static_cast<std::size_t>(std::count(renderers.begin(), renderers.end(), nullptr));
}

std::span<Renderer* const> Visibility::renderers() { return state().renderers; }

void Visibility::Add(Renderer* renderer) { state().renderers.push_back(renderer); }

void Visibility::Remove(Renderer* renderer) {
    State& s = state();
    const auto found = std::find(s.renderers.begin(), s.renderers.end(), renderer);
    if (found == s.renderers.end()) return;
    *found = nullptr;
    s.hasHoles = true;
}

}  // namespace engine
