// The interface as the graphics back-end receives it: the frame's draw list built from canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "../routines/AllocationCounter.h"
#include "UiTestScene.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Line.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIParticles.h"
#include "engine/ui/UiDrawing.h"

namespace engine::testing {
namespace {

/// Screen-space bounds of a set of vertices.
struct Bounds {
    // The box starts inside out, so the first point added sets all four edges. The maxima start
    // from lowest() because min() of a float is the smallest positive value, which would hide
    // negative coordinates.
    float xMin = std::numeric_limits<float>::max(), yMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest(), yMax = std::numeric_limits<float>::lowest();
    void Add(Vector2 p) {
        xMin = std::min(xMin, p.x), yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x), yMax = std::max(yMax, p.y);
    }
    Vector2 centre() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
};

/// A quad written by `AddQuad`: four consecutive vertices.
struct QuadView {
    // Points into the draw list's vertices, so a view must not be used after the next Draw. For an
    // upright quad the corners run bottom-left, bottom-right, top-right, top-left.
    const Vertex2D* corners;
    Bounds bounds() const {
        Bounds b;
        for (int i = 0; i < 4; ++i) b.Add(corners[i].position);
        return b;
    }
};

// Each case builds canvases with the scene helpers, calls Draw, and then reads the list either
// directly or sorted out by texture. Every Draw starts the list afresh, so counts describe the
// latest frame only.
class UiDrawing_ : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        const char* assets = std::getenv("CONVOY_ASSETS");
        // A fatal failure here leaves SetUp early, and the framework then does not run the test
        // body.
        ASSERT_NE(assets, nullptr) << "tests run with CONVOY_ASSETS set to the content folder";
        Content::Initialise(assets);
        SpriteLibrary::Clear();
    }
    void TearDown() override {
        // Drawing is shut down first, while the content it draws from is still loaded.
        UiDrawing::Shutdown();
        Content::Shutdown();
    }

    /// Lays the canvases out (one frame) and builds the list.
    void Draw() {
        // Layout has to come before the build: a test's changes to text, size or position reach
        // the list only through this frame.
        simulation.RunFrames(1);
        UiDrawing::Build(list);
    }

    /// Vertices drawn with `texture` (nullptr: plain colour), in order.
    std::vector<const Vertex2D*> VerticesOf(const Texture2D* texture) const {
        // Commands refer to vertices through indices, and triangles share corners, so reading the
        // indices directly would repeat vertices. Instead the lowest and highest index give the
        // command's range and each vertex in it is taken once: 4, 5, 6, 4, 6, 7 yields vertices 4
        // to 7. This relies on a command's vertices lying next to each other.
        std::vector<const Vertex2D*> found;
        for (const DrawCommand2D& command : list.commands) {
            // Commands that show a render target are left out, so that nullptr selects plain
            // colour and nothing else.
            if (command.texture != texture || command.target) continue;
            std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max(), highest = 0;
            for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i)
                lowest = std::min(lowest, list.indices[i]), highest = std::max(highest, list.indices[i]);
            for (std::uint32_t v = lowest; command.indexCount && v <= highest; ++v) found.push_back(&list.vertices[v]);
        }
        return found;
    }
    // Cuts the vertices into groups of four, which has meaning only for graphics drawn as quads.
    // Rounded rectangles and lines have other shapes, so their tests use VerticesOf.
    std::vector<QuadView> QuadsOf(const Texture2D* texture) const {
        const auto vertices = VerticesOf(texture);
        std::vector<QuadView> quads;
        for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) quads.push_back({vertices[i]});
        return quads;
    }
    static const Texture2D* Atlas() { return GlyphAtlas::Shared().texture(); }

    static Text* MakeText(Component& parent, const std::string& value, int size, Vector2 corner, Vector2 box,
                          TextAnchor alignment = TextAnchor::MiddleCenter) {
        // MakeBox does the placing but leaves an Image behind. It is removed at once, not at a
        // later point in the frame, so the object carries the Text alone and adds no plain quad to
        // the list.
        Image* holder = MakeBox(parent, "Label " + value, corner, box);
        SceneObject& object = holder->sceneObject();
        Object::DestroyImmediate(holder);
        auto* text = object.AddComponent<Text>();
        text->text = value;
        text->fontSize = size;
        text->alignment = alignment;
        return text;
    }
    template <class T>
    static T* MakeGraphic(Component& parent, const std::string& name, Vector2 corner, Vector2 size) {
        // Uses the same route as MakeText: the box supplies the placed object, and its Image is
        // gone before the wanted graphic is added.
        Image* holder = MakeBox(parent, name, corner, size);
        SceneObject& object = holder->sceneObject();
        Object::DestroyImmediate(holder);
        return object.AddComponent<T>();
    }

    DrawList2D list;
};

TEST_F(UiDrawing_, ImagesAndTextsLandInTheirRectanglesWithTheGroupAlphaApplied) {
    Canvas* canvas = MakeCanvas("Menu");
    Image* panel = MakeBox(*canvas, "Panel", {100, 200}, {600, 300});
    panel->color = {0.2f, 0.4f, 0.6f, 0.8f};
    panel->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Text* title = MakeText(*panel, "LEVEL 1", 84, {0, 0}, {600, 300});
    title->color = {1, 1, 1, 1};
    Draw();

    // The panel has no sprite and the letters use the atlas texture, so the panel is the only
    // plain quad.
    const auto plain = QuadsOf(nullptr);
    ASSERT_EQ(plain.size(), 1u);
    const Bounds panelBounds = plain[0].bounds();
    EXPECT_FLOAT_EQ(panelBounds.xMin, 100.0f);
    EXPECT_FLOAT_EQ(panelBounds.yMin, 200.0f);
    EXPECT_FLOAT_EQ(panelBounds.xMax, 700.0f);
    EXPECT_FLOAT_EQ(panelBounds.yMax, 500.0f);
    EXPECT_FLOAT_EQ(plain[0].corners[0].color.a, 0.4f) << "0.8 times the group's 0.5";
    EXPECT_FLOAT_EQ(plain[0].corners[0].color.r, 0.2f);

    const auto glyphs = QuadsOf(Atlas());
    ASSERT_EQ(glyphs.size(), 6u) << "L E V E L 1; the space has no quad";
    Bounds text;
    for (const QuadView& glyph : glyphs) {
        const Bounds b = glyph.bounds();
        // Two opposite corners of each glyph are enough to grow the bounds of the whole line.
        text.Add({b.xMin, b.yMin});
        text.Add({b.xMax, b.yMax});
        // The title is opaque itself; the 0.5 comes from the group on its parent panel.
        EXPECT_FLOAT_EQ(glyph.corners[0].color.a, 0.5f);
        for (float edge : {b.xMin, b.yMin, b.xMax, b.yMax}) EXPECT_FLOAT_EQ(edge, std::round(edge)) << "whole pixels";
    }
    EXPECT_GE(text.xMin, 100.0f);
    EXPECT_LE(text.xMax, 700.0f);
    EXPECT_NEAR(text.centre().x, 400.0f, 3.0f) << "centred across";
    // The tolerance is 84 * 0.08, or about 6.7 pixels. The height check below expects capitals of
    // about 61 pixels, which is 84 * 0.73, give or take 4.
    EXPECT_NEAR(text.centre().y, 350.0f, 84.0f * 0.08f) << "centred up and down";
    EXPECT_NEAR(text.yMax - text.yMin, 84.0f * 0.73f, 4.0f) << "capitals of an 84-pixel face";
    // Glyphs go left to right in string order.
    for (std::size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].bounds().xMin, glyphs[i - 1].bounds().xMin);
}

TEST_F(UiDrawing_, DrawnAlphaIsTheGraphicsDrawnColourUnderAnyGroups) {
    // Outer group (on the canvas), middle group, the box: each case switches one thing.
    const struct {
        const char* name;
        bool middleEnabled, middleIgnoresParents;
    } cases[] = {{"nested groups multiply", true, false}, {"a disabled group counts for nothing", false, false},
                 {"a group ignoring its parents", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas("Menu");
        canvas->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
        Image* middle = MakeBox(*canvas, "Middle", {0, 0}, {100, 100});
        // Only the image is switched off, so the box is the one graphic drawn and the list holds
        // exactly four vertices. The group on the same object is a separate component and keeps
        // its own switch.
        middle->SetEnabled(false);
        auto* group = middle->sceneObject().AddComponent<CanvasGroup>();
        group->alpha = 0.4f;
        group->SetEnabled(c.middleEnabled);
        group->ignoreParentGroups = c.middleIgnoresParents;
        Image* box = MakeBox(*middle, "Box", {0, 0}, {10, 10});
        box->color = {1, 1, 1, 0.9f};
        Draw();
        ASSERT_EQ(list.vertices.size(), 4u);
        // The list is compared with the graphic's own answer, so the two cannot drift apart. By
        // the rules the cases name, the alphas are 0.9 * 0.4 * 0.5 = 0.18, then 0.9 * 0.5 = 0.45,
        // then 0.9 * 0.4 = 0.36.
        EXPECT_FLOAT_EQ(list.vertices[0].color.a, box->drawnColor().a);
        // The canvas goes at once, or its box would be counted in the next case's list.
        Object::DestroyImmediate(&canvas->sceneObject());
    }
}

TEST_F(UiDrawing_, GlyphAtlasHoldsTheLitShapesOfTheText) {
    Canvas* canvas = MakeCanvas("Menu");
    MakeText(*canvas, "LEVEL 1", 84, {0, 0}, {600, 200});
    Draw();
    const Texture2D* atlas = Atlas();
    ASSERT_NE(atlas, nullptr);
    const auto glyphs = QuadsOf(atlas);
    ASSERT_FALSE(glyphs.empty());
    for (const QuadView& glyph : glyphs) {
        // uv of the bottom-left and top-right corners span the glyph's cell in the atlas.
        const int x0 = static_cast<int>(glyph.corners[0].uv.x * atlas->width()), y1 = static_cast<int>(glyph.corners[0].uv.y * atlas->height());
        const int x1 = static_cast<int>(glyph.corners[2].uv.x * atlas->width()), y0 = static_cast<int>(glyph.corners[2].uv.y * atlas->height());
        // Atlas rows count down from the top, so the bottom corner has the larger v and gives y1,
        // the end of the row range. A pixel has four bytes, and one whose fourth byte is above 128
        // counts as ink.
        int lit = 0, cells = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++cells) lit += atlas->pixels()[static_cast<std::size_t>(y * atlas->width() + x) * 4 + 3] > 128;
        EXPECT_GT(lit, cells / 8) << "a glyph cell is largely ink";
        EXPECT_LT(lit, cells) << "and not a filled box";
    }
    // The first glyph is an 'L': its bar is at the bottom of the quad, so the image is upright.
    const QuadView& l = glyphs.front();
    const int x0 = static_cast<int>(l.corners[0].uv.x * atlas->width()), x1 = static_cast<int>(l.corners[2].uv.x * atlas->width());
    // Both rows lie one row inside the cell: y1 is one past the last row, so 2 is taken off at the
    // bottom, while 1 is added at the top.
    const int bottom = static_cast<int>(l.corners[0].uv.y * atlas->height()) - 2, top = static_cast<int>(l.corners[3].uv.y * atlas->height()) + 1;
    int bottomInk = 0, topInk = 0;
    for (int x = x0; x < x1; ++x) {
        bottomInk += atlas->pixels()[static_cast<std::size_t>(bottom * atlas->width() + x) * 4 + 3] > 128;
        topInk += atlas->pixels()[static_cast<std::size_t>(top * atlas->width() + x) * 4 + 3] > 128;
    }
    // The top row of an 'L' crosses only the stem and the bottom row crosses the whole bar. An
    // image stored upside down would swap the two counts.
    EXPECT_GT(bottomInk, 2 * topInk);
}

TEST_F(UiDrawing_, ATextIsLaidOutAgainOnlyWhenItChanges) {
    Canvas* canvas = MakeCanvas("Menu");
    Text* counter = MakeText(*canvas, "12", 56, {0, 0}, {300, 100});
    Draw();
    const std::uint64_t version = Atlas()->version();
    const std::uint32_t generation = GlyphAtlas::Shared().generation();
    // A copy is needed because each later Draw rewrites the list.
    const std::vector<Vertex2D> first = list.vertices;
    Draw();
    Draw();
    EXPECT_EQ(Atlas()->version(), version) << "no glyph rasterised again";
    EXPECT_EQ(GlyphAtlas::Shared().generation(), generation);
    ASSERT_EQ(list.vertices.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(list.vertices[i].position, first[i].position);

    counter->text = "13";
    Draw();
    EXPECT_GT(Atlas()->version(), version) << "'3' is new";
    // Each digit takes four vertices, so index 4 is the first corner of the second digit.
    EXPECT_NE(list.vertices[4].position, first[4].position) << "the second digit changed";
    counter->text = "12";
    Draw();
    // Going back to the old text must give the old positions exactly, although the atlas has
    // gained a glyph in between.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(list.vertices[i].position, first[i].position);
}

TEST_F(UiDrawing_, LinesBreakAtNewlinesAndWrapAtSpacesToTheBoxWidth) {
    Canvas* canvas = MakeCanvas("Menu");
    Text* text = MakeText(*canvas, "DRAG TO PUSH THE OBSTACLES", 30, {0, 0}, {2000, 400}, TextAnchor::UpperLeft);
    Draw();
    ASSERT_NE(UiDrawing::LayoutOf(*text), nullptr);
    EXPECT_EQ(UiDrawing::LayoutOf(*text)->lineCount(), 1);
    // Only the box changes here, not the string, so this also checks that a new width alone causes
    // a new layout.
    static_cast<RectTransform&>(text->transform()).SetSizeDelta({200, 400});
    Draw();
    // The layout is asked for again after each Draw instead of keeping the pointer from the
    // earlier one.
    const TextLayout* wrapped = UiDrawing::LayoutOf(*text);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GE(wrapped->lineCount(), 3);
    for (const QuadView& glyph : QuadsOf(Atlas())) {
        EXPECT_GE(glyph.bounds().xMin, -2.0f) << "ink may reach a pixel left of the pen";
        EXPECT_LE(glyph.bounds().xMax, 200.0f) << "no word is wider than the box";
        EXPECT_LE(glyph.bounds().yMax, 400.0f) << "upper-left starts at the top";
    }
    text->text = "ONE\nTWO";
    static_cast<RectTransform&>(text->transform()).SetSizeDelta({2000, 400});
    Draw();
    EXPECT_EQ(UiDrawing::LayoutOf(*text)->lineCount(), 2);
    // Two short lines fit the wide box easily, so the font must keep its requested size.
    EXPECT_EQ(UiDrawing::LayoutOf(*text)->fittedPixelSize(), 30);
}

TEST_F(UiDrawing_, ATitleTooLargeForItsBoxIsSetSmallerToFit) {
    // A title sized for a narrower face: wrapped, its two lines would spill out of the box.
    Canvas* canvas = MakeCanvas("Menu");
    Text* title = MakeText(*canvas, "CONVOY LOST!", 110, {90, 800}, {900, 180});
    Draw();
    const TextLayout* layout = UiDrawing::LayoutOf(*title);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->lineCount(), 1);
    EXPECT_LT(layout->fittedPixelSize(), 110);
    // One step of a tenth leads from 110 to 99 and a second to about 89, so the bound of 88 leaves
    // room for two steps and not for a third.
    EXPECT_GE(layout->fittedPixelSize(), 88) << "a tenth smaller at a time, no more than it takes";
    // The box spans 90 to 990 across and 800 to 980 up. The small allowances on the left and at
    // the bottom are for ink that reaches slightly past the pen position or baseline.
    for (const QuadView& glyph : QuadsOf(Atlas())) {
        EXPECT_GE(glyph.bounds().xMin, 90.0f - 2.0f);
        EXPECT_LE(glyph.bounds().xMax, 990.0f);
        EXPECT_GE(glyph.bounds().yMin, 800.0f - 1.0f);
        EXPECT_LE(glyph.bounds().yMax, 980.0f);
    }
}

TEST_F(UiDrawing_, CanvasesDrawBySortingOrderThenCreation) {
    const struct {
        int first, second;
        bool firstDrawnFirst;
    } cases[] = {{5, 1, false}, {1, 5, true}, {3, 3, true}};
    // Canvas A is created first each time. Order 5 against 1 must still put it last, and the tie
    // at 3 falls back to creation order.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " vs " + std::to_string(c.second));
        Canvas* a = MakeCanvas("A", c.first);
        MakeBox(*a, "BoxA", {0, 0}, {10, 10})->color = {1, 0, 0, 1};
        Canvas* b = MakeCanvas("B", c.second);
        MakeBox(*b, "BoxB", {0, 0}, {10, 10})->color = {0, 0, 1, 1};
        Draw();
        ASSERT_EQ(list.vertices.size(), 8u);
        // A is red and B is blue, so the red channel of the very first vertex tells which canvas
        // was drawn first.
        EXPECT_EQ(list.vertices[0].color.r == 1.0f, c.firstDrawnFirst);
        Object::DestroyImmediate(&a->sceneObject());
        Object::DestroyImmediate(&b->sceneObject());
    }
}

TEST_F(UiDrawing_, HierarchyOrderDecidesWithinACanvasAndHiddenPartsAreSkipped) {
    Canvas* canvas = MakeCanvas("Menu");
    Image* back = MakeBox(*canvas, "Back", {0, 0}, {100, 100});
    MakeBox(*back, "Child", {10, 10}, {20, 20});
    MakeBox(*canvas, "Front", {50, 50}, {100, 100});
    // The two hidden boxes cover the two ways of hiding: an inactive object and a disabled
    // component. Their widths of 5 and 6 match no expected edge, so a stray one would be easy to
    // recognise.
    Image* hidden = MakeBox(*canvas, "Hidden", {0, 0}, {5, 5});
    Image* disabled = MakeBox(*canvas, "Disabled", {0, 0}, {6, 6});
    hidden->sceneObject().SetActive(false);
    disabled->SetEnabled(false);
    Draw();
    const auto quads = QuadsOf(nullptr);
    ASSERT_EQ(quads.size(), 3u);
    // The three right edges tell the quads apart: 100 for the back, 10 + 20 = 30 for its child,
    // and 50 + 100 = 150 for the front. The child comes before the front box, so a whole subtree
    // is drawn before the next sibling.
    EXPECT_FLOAT_EQ(quads[0].bounds().xMax, 100.0f) << "back";
    EXPECT_FLOAT_EQ(quads[1].bounds().xMax, 30.0f) << "its child, on top of it";
    EXPECT_FLOAT_EQ(quads[2].bounds().xMax, 150.0f) << "the later sibling last";

    canvas->SetEnabled(false);
    Draw();
    EXPECT_TRUE(list.vertices.empty()) << "a disabled canvas draws nothing";
}

TEST_F(UiDrawing_, ParentScaleAndPositionMoveTheQuads) {
    Canvas* canvas = MakeCanvas("Menu");
    Image* group = MakeBox(*canvas, "Group", {100, 100}, {200, 200});
    // The group only carries the transform; with its image off, the box is the single plain quad.
    group->SetEnabled(false);
    MakeBox(*group, "Box", {0, 0}, {50, 50});
    group->transform().SetLocalScale({2, 2, 1});
    Draw();
    Bounds b = QuadsOf(nullptr).at(0).bounds();
    // The left edge stays at 100 under scale 2, because the group scales about its lower-left
    // corner and the box starts there.
    EXPECT_FLOAT_EQ(b.xMin, 100.0f);
    EXPECT_FLOAT_EQ(b.xMax, 200.0f) << "50 units at scale 2";
    static_cast<RectTransform&>(group->transform()).SetAnchoredPosition({300, 400});
    Draw();
    b = QuadsOf(nullptr).at(0).bounds();
    EXPECT_FLOAT_EQ(b.xMin, 300.0f);
    EXPECT_FLOAT_EQ(b.yMin, 400.0f);
    // The move puts that same corner at (300, 400), and the scaled box is still 100 pixels high,
    // so it ends at 500.
    EXPECT_FLOAT_EQ(b.yMax, 500.0f);
}

TEST_F(UiDrawing_, FillAmountCutsImagesFromTheLeft) {
    Canvas* canvas = MakeCanvas("Menu");
    Image* plain = MakeBox(*canvas, "Plain", {0, 0}, {400, 40});
    plain->SetFillAmount(0.5f);
    Image* bar = MakeBox(*canvas, "Bar", {0, 100}, {400, 48});
    bar->sprite = "ui/bar";
    bar->SetFillAmount(0.5f);
    Draw();
    const auto quads = QuadsOf(nullptr);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].bounds().xMax, 200.0f);
    // The texture coordinate stops at 0.5 together with the edge: the picture is cropped, not
    // squeezed into half the width.
    EXPECT_FLOAT_EQ(quads[0].corners[1].uv.x, 0.5f);
    const Sprite* sprite = SpriteLibrary::Find("ui/bar");
    ASSERT_NE(sprite, nullptr);
    float slicedEnd = 0.0f;
    // A sliced image is drawn as several quads, so the cut is read from the rightmost edge among
    // them.
    for (const QuadView& q : QuadsOf(sprite->texture.get())) slicedEnd = std::max(slicedEnd, q.bounds().xMax);
    EXPECT_FLOAT_EQ(slicedEnd, 200.0f) << "the sliced bar is cut at half too";

    plain->SetFillAmount(0.0f);
    Draw();
    // An empty fill must leave no quad at all, not one of zero width.
    EXPECT_TRUE(QuadsOf(nullptr).empty());
}

TEST_F(UiDrawing_, NineSlicedCornersKeepTheirSize) {
    Canvas* canvas = MakeCanvas("Menu");
    Image* panel = MakeBox(*canvas, "Panel", {0, 0}, {400, 200});
    panel->sprite = "ui/rounded";
    const Sprite* sprite = SpriteLibrary::Find("ui/rounded");
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->sliced()) << "ui/rounded.sprite.json gives its border";
    const float border = sprite->border[0];
    const struct {
        Vector2 size;
        float xScale;
        float corner;
        std::size_t quads;
    } cases[] = {{{400, 200}, 1, border, 9}, {{900, 150}, 1, border, 9}, {{40, 40}, 1, 20.0f, 4}, {{400, 200}, 0.5f, border, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y) + " at x scale " + std::to_string(c.xScale));
        static_cast<RectTransform&>(panel->transform()).SetSizeDelta(c.size);
        panel->transform().SetLocalScale({c.xScale, 1, 1});
        Draw();
        const auto quads = QuadsOf(sprite->texture.get());
        ASSERT_EQ(quads.size(), c.quads) << "a middle squeezed to nothing is left out";
        const Bounds corner = quads.front().bounds(), opposite = quads.back().bounds();
        EXPECT_FLOAT_EQ(corner.xMax - corner.xMin, c.corner) << "too small a rectangle shrinks the corners evenly";
        EXPECT_FLOAT_EQ(corner.yMax - corner.yMin, c.corner);
        // The far edge follows the scale even though the corners do not: 400 * 0.5 puts it at 200.
        EXPECT_FLOAT_EQ(opposite.xMax, c.size.x * c.xScale);
        // The corner still samples the full border of the texture when it is drawn smaller, so its
        // rounding is scaled down and not cut off.
        EXPECT_FLOAT_EQ(quads[0].corners[2].uv.x, border / static_cast<float>(sprite->texture->width()));
    }
}

TEST_F(UiDrawing_, AMissingSpriteIsReportedOnceAndDrawnPlain) {
    Canvas* canvas = MakeCanvas("Menu");
    MakeBox(*canvas, "A", {0, 0}, {10, 10})->sprite = "ui/no-such-sprite";
    // This name would climb out of the content folder, so it is refused for its form, with a
    // different message from a sprite that is merely absent.
    MakeBox(*canvas, "B", {0, 0}, {10, 10})->sprite = "../../etc/passwd";
    LogCapture log;
    Draw();
    // The second frame meets the same two names again and must stay silent about both.
    Draw();
    int missing = 0, refused = 0;
    for (const LogEntry& entry : log.entries()) {
        missing += entry.message.find("\"ui/no-such-sprite\"") != std::string::npos;
        refused += entry.message.find("not a valid sprite name") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(refused, 1);
    // Neither failure drops the graphic: both boxes are still drawn, in plain colour.
    EXPECT_EQ(QuadsOf(nullptr).size(), 2u);
}

TEST_F(UiDrawing_, RoundedRectanglesStayInsideTheirBoxWithAFeatheredEdgeAndAnOutline) {
    Canvas* canvas = MakeCanvas("Menu");
    auto* plate = MakeGraphic<Rectangle>(*canvas, "Plate", {100, 100}, {560, 150});
    plate->color = {0.13f, 0.19f, 0.25f, 0.8f};
    plate->outlineColor = {1, 1, 1, 1};
    plate->cornerRadius = 40;
    plate->borderWidth = 6;
    Draw();
    const auto vertices = VerticesOf(nullptr);
    ASSERT_FALSE(vertices.empty());
    int outline = 0, fill = 0, feather = 0;
    for (const Vertex2D* v : vertices) {
        // The box runs from 100 to 660 and from 100 to 250. Half a pixel is allowed on each side
        // because the feather straddles the edge.
        EXPECT_GE(v->position.x, 99.5f);
        EXPECT_LE(v->position.x, 660.5f);
        EXPECT_GE(v->position.y, 99.5f);
        EXPECT_LE(v->position.y, 250.5f);
        // Corners are cut: nothing near the box's own corner.
        EXPECT_GT(std::hypot(v->position.x - 100.0f, v->position.y - 100.0f), 10.0f);
        // Exact comparison works because the colours are passed on unchanged. The outline has red
        // 1 and the fill 0.13, so no vertex counts as both, and a vertex of alpha 0 counts only as
        // feather.
        outline += v->color.r == 1.0f && v->color.a == 1.0f;
        fill += v->color.r == plate->color.r && v->color.a == 0.8f;
        feather += v->color.a == 0.0f;
    }
    EXPECT_GT(outline, 0);
    EXPECT_GT(fill, 0);
    EXPECT_GT(feather, 0) << "the outer ring fades to nothing";
}

TEST_F(UiDrawing_, LinesFollowTheirPointsAtTheirThickness) {
    Canvas* canvas = MakeCanvas("Menu");
    auto* line = MakeGraphic<Line>(*canvas, "Trail", {0, 0}, {0, 0});
    line->points = {{100, 100}, {300, 100}, {300, 300}};
    line->thickness = 20;
    Draw();
    const auto vertices = VerticesOf(nullptr);
    ASSERT_GT(vertices.size(), 12u) << "four per point, then the round caps";
    // Projects the point onto the segment and clamps to its ends, so beyond an end the distance is
    // measured to that end point. It divides by the squared length, so a and b must differ; both
    // segments here are 200 long.
    const auto distanceToSegment = [](Vector2 p, Vector2 a, Vector2 b) {
        const Vector2 along = b - a;
        const float t = std::clamp(Vector2::Dot(p - a, along) / Vector2::Dot(along, along), 0.0f, 1.0f);
        return (p - (a + along * t)).magnitude();
    };
    float farthest = 0.0f, capReach = 0.0f;
    for (const Vertex2D* v : vertices) {
        const float distance = std::min(distanceToSegment(v->position, {100, 100}, {300, 100}),
                                        distanceToSegment(v->position, {300, 100}, {300, 300}));
        farthest = std::max(farthest, distance);
        // Starting from 0, this keeps the most negative offset from the first point, which is how
        // far the round cap sticks out to the left.
        capReach = std::min(capReach, v->position.x - 100.0f);
    }
    // Half of 20 plus half a pixel of feather is 10.5. At the right-angled corner the outline
    // meets on the diagonal, so the reach grows by sqrt(2) to about 14.85.
    EXPECT_LE(farthest, 10.5f * std::sqrt(2.0f) + 1e-3f) << "within the half width (the mitre reaches the corner's diagonal)";
    EXPECT_NEAR(capReach, -10.5f, 1e-3f) << "the start cap rounds out half the width beyond the first point";
    // The first point's vertices start with the feather at 110.5 and then the solid edge at 109.5,
    // so alpha falls from 1 to 0 across one pixel.
    EXPECT_NEAR(vertices[1]->position.y, 110.0f - 0.5f, 1e-3f) << "solid edge half a pixel inside";
    EXPECT_NEAR(vertices[0]->position.y, 110.0f + 0.5f, 1e-3f) << "feather half a pixel outside";
    EXPECT_FLOAT_EQ(vertices[0]->color.a, 0.0f);
    EXPECT_FLOAT_EQ(vertices[1]->color.a, 1.0f);
}

TEST_F(UiDrawing_, ParticlesOnACanvasAreSoftDotsFadingWithTheirLife) {
    Canvas* canvas = MakeCanvas("Menu");
    Image* holder = MakeBox(*canvas, "Sparkles", {500, 500}, {10, 10});
    // The box's own image is off; the object stays active to carry the group and both particle
    // components.
    holder->SetEnabled(false);
    holder->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* sparkles = holder->sceneObject().AddComponent<UIParticles>();
    sparkles->rate = 0.0f;
    sparkles->size = 12.0f;
    sparkles->Burst(5);
    auto* boom = holder->sceneObject().AddComponent<ParticleSystem>();
    boom->playOnAwake = false;
    boom->startSize = 60.0f;
    boom->startLifetime = 1.0f;
    boom->startSpeed = 0.0f;
    // With no speed and no radius, the particles stay where they were emitted, so their centre can
    // be compared with the pivot at x = 500.
    boom->shapeRadius = 0.0f;
    boom->Emit(3);
    Draw();
    const auto dots = QuadsOf(&SpriteLibrary::Dot());
    ASSERT_EQ(dots.size(), 8u) << "five UI particles and three from the particle system";
    // The dots share one texture, so the two sources are told apart by order: the five UI
    // particles come first, then the three larger ones.
    for (std::size_t i = 0; i < 5; ++i) {
        const Bounds b = dots[i].bounds();
        EXPECT_NEAR(b.xMax - b.xMin, 12.0f, 1e-3f);
        EXPECT_LT(dots[i].corners[0].color.a, 0.5f) << "group alpha times the particle's fading alpha";
        // One frame passes between the burst and the build, so the particles have faded a little:
        // below the group's 0.5, but still close to it.
        EXPECT_GT(dots[i].corners[0].color.a, 0.4f);
    }
    for (std::size_t i = 5; i < 8; ++i) {
        const Bounds b = dots[i].bounds();
        EXPECT_NEAR(b.xMax - b.xMin, 60.0f, 1e-3f);
        EXPECT_NEAR(b.centre().x, 500.0f, 1.0f) << "emitted at the pivot: world position on a screen canvas is the screen pixel";
        EXPECT_LT(dots[i].corners[0].color.a, 0.5f);
    }
}

TEST_F(UiDrawing_, RawImagesShowTheirRenderTargetThroughTheirUvRect) {
    Canvas* canvas = MakeCanvas("Menu");
    auto* raw = MakeGraphic<RawImage>(*canvas, "Preview", {0, 0}, {100, 100});
    auto* target = new RenderTexture(64, 64, 16);
    // The image refers to its target by name, not by pointer.
    raw->texture = target->name();
    raw->uvRect = {0.25f, 0.0f, 0.5f, 1.0f};
    Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].target, target);
    // The region starts at 0.25 and is 0.5 wide, so u runs from 0.25 to 0.75. Vertex 0 is the
    // bottom-left corner and vertex 2 the top-right.
    EXPECT_FLOAT_EQ(list.vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(list.vertices[0].uv.y, 1.0f) << "bottom of the region, v counted from the top";
    EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(list.vertices[2].uv.y, 0.0f);
    Object::DestroyImmediate(target);
}

TEST_F(UiDrawing_, ScaledCanvasesRasteriseTextsAtTheirScreenSize) {
    // The game's menus: a 1080 x 1920 layout matched half on width and height, shown on a smaller screen.
    Screen::SetSize(720, 1280, 320.0f);
    Canvas* canvas = MakeCanvas("TapToStart");
    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    // The layout is refreshed before the text is placed, so the scaler's factor is already in
    // force.
    canvas->RefreshLayout();
    Text* level = MakeText(*canvas, "LEVEL 1", 84, {260, 1500}, {560, 150});
    Draw();
    // 720 / 1080 and 1280 / 1920 are both 2/3, so the scale is 2/3 however the match is weighted
    // between width and height.
    ASSERT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-4f);
    Bounds text;
    const auto glyphs = QuadsOf(Atlas());
    ASSERT_EQ(glyphs.size(), 6u);
    for (const QuadView& glyph : glyphs) {
        const Bounds b = glyph.bounds();
        text.Add({b.xMin, b.yMin}), text.Add({b.xMax, b.yMax});
        EXPECT_FLOAT_EQ(b.xMin, std::round(b.xMin)) << "one glyph pixel per screen pixel";
    }
    EXPECT_NEAR(text.yMax - text.yMin, 56.0f * 0.73f, 3.0f) << "an 84 font at 2/3 is 56 pixels";
    // The box's centre is 260 + 280 = 540 in layout units, which is 360 on this screen.
    EXPECT_NEAR(text.centre().x, (260.0f + 280.0f) * 2.0f / 3.0f, 3.0f);

    // A menu scaling in draws from a few shared sizes, not one per frame.
    std::uint64_t versions = 0, last = Atlas()->version();
    for (int frame = 1; frame <= 30; ++frame) {
        level->transform().SetLocalScale({frame / 30.0f, frame / 30.0f, 1});
        Draw();
        // Counts the frames in which the atlas changed, not the glyphs added. With 30 different
        // scales, at most 14 changes means that neighbouring scales reuse the same rasterised
        // size.
        versions += Atlas()->version() != last;
        last = Atlas()->version();
    }
    EXPECT_LE(versions, 14u);
}

TEST_F(UiDrawing_, WorldCanvasesAreDrawnThroughTheMainCamera) {
    SceneObject* cameraObject = SceneObject::Create("MainCamera");
    // The tag is what makes this the main camera, through which world canvases are projected.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    SceneObject* holder = SceneObject::Create("SmileyHolder");
    holder->transform().SetPosition({0, 0, 10});
    SceneObject* smiley = SceneObject::CreateUI("Smiley");
    smiley->transform().SetParent(&holder->transform(), false);
    // Set as content sets it: before the canvas first lays itself out.
    smiley->SetActive(false);
    smiley->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    smiley->SetActive(true);
    static_cast<RectTransform&>(smiley->transform()).SetSizeDelta({1.2f, 1.2f});
    smiley->AddComponent<Image>();
    // A canvas left in its default mode stays on the screen.
    SceneObject* manager = SceneObject::Create("MenuManager");
    Canvas* menu = MakeCanvas("Menu");
    menu->transform().SetParent(&manager->transform(), false);
    // The menu is inactive, so it adds no quad and the single one found below must be the smiley.
    // It sits under a plain object to show that having a parent does not turn a canvas into a
    // world one.
    menu->sceneObject().SetActive(false);
    Draw();
    EXPECT_FALSE(menu->worldSpace());
    ASSERT_TRUE(smiley->GetComponent<Canvas>()->worldSpace());
    const auto quads = QuadsOf(nullptr);
    ASSERT_EQ(quads.size(), 1u);
    // The holder's world position goes through the same camera, which gives the expected centre
    // without assuming a screen size or field of view.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(quads[0].bounds().centre().x, centre.x, 0.5f);
    EXPECT_NEAR(quads[0].bounds().centre().y, centre.y, 0.5f);
    EXPECT_LT(quads[0].bounds().xMax - quads[0].bounds().xMin, 300.0f) << "1.2 m seen from 10 m, not the screen";
    EXPECT_GT(quads[0].bounds().xMax - quads[0].bounds().xMin, 10.0f);
}

TEST_F(UiDrawing_, AWarmFrameDoesNotAllocate) {
    if (!AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    Canvas* canvas = MakeCanvas("Menu");
    Image* panel = MakeBox(*canvas, "Panel", {0, 0}, {500, 500});
    panel->sprite = "ui/rounded";
    panel->sceneObject().AddComponent<CanvasGroup>()->alpha = 0.7f;
    MakeText(*panel, "SCORE 000", 44, {0, 0}, {500, 100});
    auto* plate = MakeGraphic<Rectangle>(*panel, "Plate", {0, 200}, {300, 80});
    plate->cornerRadius = 30;
    plate->borderWidth = 4;
    auto* line = MakeGraphic<Line>(*panel, "Trail", {0, 0}, {0, 0});
    line->points = {{0, 0}, {50, 80}, {120, 90}};
    // Two full frames come first, so that glyphs, layouts and the list's buffers have reached
    // their working size before counting starts.
    Draw();
    Draw();
    const std::size_t before = AllocationCount();
    // Only the build is repeated; running frames here would count allocations made by the rest of
    // the engine as well.
    for (int i = 0; i < 10; ++i) UiDrawing::Build(list);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_GT(list.commands.size(), 2u) << "the measured frames drew something";
}

}  // namespace
}  // namespace engine::testing
