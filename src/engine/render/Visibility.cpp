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

bool SeenByAny(const std::vector<CameraView>& views, const Renderer& renderer, std::uint8_t& cullingHint) {
    // The pass is bound by memory, not arithmetic: the object's layer is only read when a camera
    // leaves some layer out.
    int layer = -1;
    bool computed = false;
    Bounds world;
    for (const CameraView& view : views) {
        if (view.cullingMask != -1) {
            if (layer < 0) layer = renderer.sceneObject().layer();
            if (!Draws(view, layer)) continue;
        }
        if (!computed) {
            world = renderer.worldBounds();
            computed = true;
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
        const bool seen = SeenByAny(s.views, *renderer, renderer->cullingHint_);
        if (seen != renderer->isVisible()) renderer->SetVisible(seen);
    }
}

std::size_t Visibility::rendererCount() {
    const auto& renderers = state().renderers;
    return renderers.size() - static_cast<std::size_t>(std::count(renderers.begin(), renderers.end(), nullptr));
}

void Visibility::Add(Renderer* renderer) { state().renderers.push_back(renderer); }

void Visibility::Remove(Renderer* renderer) {
    State& s = state();
    const auto found = std::find(s.renderers.begin(), s.renderers.end(), renderer);
    if (found == s.renderers.end()) return;
    *found = nullptr;
    s.hasHoles = true;
}

}  // namespace engine
