#include "engine/ui/UiDrawing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Line.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIParticles.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
namespace {

/// Texts of this size and larger use the bold face: titles, counters and buttons read better so.
constexpr int kBoldFromSize = 40;
/// Largest glyph size rasterised; bigger texts are drawn from it, scaled.
constexpr int kMaxPixelSize = 256;
/// Layouts of texts not drawn for this many frames are dropped.
constexpr std::uint64_t kKeepLayoutFrames = 600;

struct CachedLayout {
    TextLayout layout;
    std::uint64_t lastFrame = 0;
};

/// What one canvas's elements share while they are drawn.
struct CanvasContext {
    const ScreenProjection* projection = nullptr;  ///< set for a canvas placed in the world
    float scaleFactor = 1.0f;
};

struct State {
    std::vector<Canvas*> canvases;
    std::unordered_map<const Text*, CachedLayout> layouts;
    std::vector<std::uint32_t> indices;
    std::vector<Vector2> points;
    std::uint64_t frame = 0;
};

State& Shared() {
    static State state;
    return state;
}

/// The glyph size for a text drawn at `exactPixels`: exact when it is shown at its canvas's own
/// scale, else the nearest quarter octave of that size, so a text whose scale is animated reuses a
/// few rasterised sizes rather than one per frame.
int PixelSizeFor(float exactPixels, float restingPixels, bool resting) {
    float size = exactPixels;
    if (!resting && restingPixels > 0.0f) {
        const float steps = std::round(4.0f * std::log2(exactPixels / restingPixels));
        size = restingPixels * std::exp2(steps / 4.0f);
    }
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

class Painter {
public:
    Painter(DrawList2D& out, State& state) : state_(state), geometry_(out, state.indices, state.points) {}

    void DrawCanvas(const Canvas& canvas) {
        CanvasContext context;
        context.scaleFactor = canvas.scaleFactor();
        ScreenProjection projection;
        if (canvas.worldSpace()) {
            const Camera* camera = Camera::main();
            if (!camera || camera->WorldToScreenPoint(canvas.transform().position()).z <= 0.0f) return;
            projection = ScreenProjection::Of(*camera);
            context.projection = &projection;
        }
        // Groups above the canvas count too; from there the alpha is carried down the tree, which
        // gives each graphic its `drawnColor()` without walking up from every one of them.
        const Transform* parent = canvas.transform().parent();
        DrawObject(canvas.sceneObject(), context, parent ? CanvasGroup::EffectiveAlpha(*parent) : 1.0f, true);
    }

private:
    void DrawObject(const SceneObject& object, const CanvasContext& context, float inheritedAlpha, bool canvasRoot) {
        if (!object.activeInHierarchy()) return;
        // The transform is always the first component: look past it.
        const std::size_t count = object.componentCount();
        float alpha = inheritedAlpha;
        for (std::size_t i = 1; i < count; ++i) {
            const Component* component = object.GetComponentAt(i);
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component); group && group->enabled())
                alpha = (group->ignoreParentGroups ? 1.0f : alpha) * std::clamp(group->alpha, 0.0f, 1.0f);
            else if (const auto* nested = dynamic_cast<const Canvas*>(component); nested && nested->enabled() && !canvasRoot)
                return;  // draws in its own turn
        }
        for (std::size_t i = 1; i < count; ++i) {
            const Component* component = object.GetComponentAt(i);
            if (const auto* graphic = dynamic_cast<const Graphic*>(component)) {
                if (graphic->enabled()) DrawGraphic(*graphic, context, alpha);
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component)) {
                if (particles->enabled()) DrawParticleSystem(*particles, context, alpha);
            }
        }
        const Transform& transform = object.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i)
            DrawObject(transform.GetChild(i)->sceneObject(), context, alpha, false);
    }

    void DrawGraphic(const Graphic& graphic, const CanvasContext& context, float groupAlpha) {
        const auto* rectTransform = dynamic_cast<const RectTransform*>(&graphic.transform());
        if (!rectTransform) return;
        geometry_.SetSpace(rectTransform->localToWorldMatrix(), context.projection);
        const Rect rect = rectTransform->rect();
        const Color color{graphic.color.r, graphic.color.g, graphic.color.b, graphic.color.a * groupAlpha};
        if (const auto* text = dynamic_cast<const Text*>(&graphic)) return DrawText(*text, rect, color, context);
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) return DrawImage(*image, rect, color, context);
        if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) return DrawRawImage(*raw, rect, color);
        if (const auto* shape = dynamic_cast<const Rectangle*>(&graphic)) {
            Color outline = shape->outlineColor;
            outline.a *= groupAlpha;
            return geometry_.RoundedRectangle(rect, shape->cornerRadius, shape->borderWidth, color, outline);
        }
        if (const auto* line = dynamic_cast<const Line*>(&graphic)) return geometry_.Polyline(line->points, line->thickness, color);
        if (const auto* effect = dynamic_cast<const UIParticles*>(&graphic)) {
            for (const UIParticles::Particle& particle : effect->particles())
                geometry_.Dot(particle.position, effect->size, {color.r, color.g, color.b, color.a * particle.alpha});
            return;
        }
        if (color.a > 0.0f) geometry_.Quad(rect, {}, color, nullptr);
    }

    void DrawImage(const Image& image, const Rect& rect, Color color, const CanvasContext& context) {
        if (color.a <= 0.0f || image.fillAmount() <= 0.0f) return;
        const Sprite* sprite = SpriteLibrary::Find(image.sprite);
        // On a screen canvas a border pixel is a canvas unit at the canvas's scale, whatever the
        // element's own scale; in the world it is a local unit.
        if (sprite && sprite->sliced())
            return geometry_.Sliced(rect, *sprite, image.fillAmount(), color, context.projection ? 0.0f : context.scaleFactor);
        const float fill = image.fillAmount();
        const Rect drawn{rect.x, rect.y, rect.width * fill, rect.height};
        geometry_.Quad(drawn, {0.0f, 0.0f, fill, 1.0f}, color, sprite ? sprite->texture.get() : nullptr);
    }

    void DrawRawImage(const RawImage& raw, const Rect& rect, Color color) {
        if (color.a <= 0.0f) return;
        // `uvRect` counts y up from the bottom of the image; draw-list v counts down from the top.
        const Vector4& area = raw.uvRect;
        const UvRect uv{area.x, 1.0f - (area.y + area.w), area.x + area.z, 1.0f - area.y};
        if (const RenderTexture* target = raw.texture.empty() ? nullptr : RenderTexture::Find(raw.texture))
            return geometry_.Quad(rect, uv, color, nullptr, target);
        const Sprite* sprite = SpriteLibrary::Find(raw.texture);
        geometry_.Quad(rect, uv, color, sprite ? sprite->texture.get() : nullptr);
    }

    void DrawText(const Text& text, const Rect& rect, Color color, const CanvasContext& context) {
        if (color.a <= 0.0f || text.text.empty() || text.fontSize <= 0) return;
        const float pixelsPerUnit = geometry_.pixelsPerUnit();
        const float exact = static_cast<float>(text.fontSize) * pixelsPerUnit;
        if (exact < 2.0f) return;  // too small to read
        const float resting = static_cast<float>(text.fontSize) * context.scaleFactor;
        const bool crisp = !context.projection && geometry_.axisAligned() && exact <= static_cast<float>(kMaxPixelSize) &&
                           std::abs(pixelsPerUnit - context.scaleFactor) <= 1e-3f * context.scaleFactor;
        const int pixelSize = PixelSizeFor(exact, context.projection ? 0.0f : resting, crisp);
        // Local units per glyph pixel: one screen pixel when crisp, else the glyphs scale to size.
        const float unit = crisp ? 1.0f / pixelsPerUnit : static_cast<float>(text.fontSize) / static_cast<float>(pixelSize);
        const FontStyle style = text.fontSize >= kBoldFromSize ? FontStyle::Bold : FontStyle::Regular;

        CachedLayout& cached = state_.layouts[&text];
        cached.lastFrame = state_.frame;
        cached.layout.Update(text.text, style, pixelSize, {rect.width / unit, rect.height / unit}, text.alignment);
        const Texture2D* atlas = GlyphAtlas::Shared().texture();
        if (cached.layout.quads().empty() || !atlas) return;

        const Vector2 origin{rect.xMin(), rect.yMin()};
        if (crisp) {
            // One glyph pixel per screen pixel: place the glyphs from the box's corner moved onto a
            // whole pixel, so they stay sharp.
            const Vector2 corner = geometry_.ToScreen(origin);
            const Vector2 snapped{std::round(corner.x), std::round(corner.y)};
            for (const GlyphQuad& quad : cached.layout.quads())
                geometry_.ScreenQuad(Rect::MinMaxRect(snapped.x + quad.x0, snapped.y + quad.y0, snapped.x + quad.x1, snapped.y + quad.y1),
                                     {quad.u0, quad.v0, quad.u1, quad.v1}, color, atlas);
            return;
        }
        for (const GlyphQuad& quad : cached.layout.quads())
            geometry_.Quad(Rect::MinMaxRect(origin.x + quad.x0 * unit, origin.y + quad.y0 * unit, origin.x + quad.x1 * unit,
                                            origin.y + quad.y1 * unit),
                           {quad.u0, quad.v0, quad.u1, quad.v1}, color, atlas);
    }

    void DrawParticleSystem(const ParticleSystem& system, const CanvasContext& context, float alpha) {
        // Particles live in world space, which is the screen for a screen canvas.
        geometry_.SetSpace(Matrix4x4::identity(), context.projection);
        for (const Particle& particle : system.particles()) {
            const float life = particle.lifetime > 0.0f ? std::clamp(particle.remainingLifetime / particle.lifetime, 0.0f, 1.0f) : 0.0f;
            Color color = particle.color;
            color.a *= alpha * life;
            geometry_.Dot({particle.position.x, particle.position.y}, particle.size, color);
        }
    }

    State& state_;
    UiGeometry geometry_;
};

/// Every enabled canvas, by sorting order then creation.
void CollectCanvases(std::vector<Canvas*>& canvases) {
    const auto enabled = Canvas::enabledCanvases();
    canvases.assign(enabled.begin(), enabled.end());
    // Insertion sort: stable, in place, and the list is nearly sorted from one frame to the next.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        Canvas* moving = canvases[i];
        std::size_t j = i;
        const auto before = [&](const Canvas* a, const Canvas* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial() < b->serial();
        };
        for (; j > 0 && before(moving, canvases[j - 1]); --j) canvases[j] = canvases[j - 1];
        canvases[j] = moving;
    }
}

}  // namespace

void UiDrawing::Build(DrawList2D& out) {
    State& state = Shared();
    ++state.frame;
    CollectCanvases(state.canvases);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // A text that restarts the atlas moves the glyphs drawn before it: draw the frame once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.Clear();
        const std::uint32_t generation = atlas.generation();
        Painter painter(out, state);
        for (const Canvas* canvas : state.canvases) painter.DrawCanvas(*canvas);
        if (generation == atlas.generation()) break;
    }
    std::erase_if(state.layouts, [&](const auto& entry) { return entry.second.lastFrame + kKeepLayoutFrames < state.frame; });
}

const TextLayout* UiDrawing::LayoutOf(const Text& text) {
    const State& state = Shared();
    const auto found = state.layouts.find(&text);
    return found != state.layouts.end() && found->second.lastFrame == state.frame ? &found->second.layout : nullptr;
}

void UiDrawing::Shutdown() {
    State& state = Shared();
    state.layouts.clear();
    state.canvases.clear();
    GlyphAtlas::Shared().Clear();
    SpriteLibrary::Clear();
    Font::Shutdown();
}

}  // namespace engine
