/*
 * Wraps SDL_ttf behind static calls that share one Faces state. Select opens a face on demand and
 * sets its size, and the metrics, glyph and kerning calls then work on that selection, so Select
 * has to come first. Without a selection they answer with zeros or false. Rasterise turns a
 * rendered glyph into a tightly cropped coverage bitmap with its offsets from the pen and
 * baseline.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Indexed like the arrays in Faces: 0 is regular, 1 is bold.
constexpr const char* kFileNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

/// The glyph library and the opened faces. A face that failed to open is not retried, so its error
/// is written once.
struct Faces {
    bool libraryTried = false;
    bool libraryReady = false;
    bool tried[2] = {false, false};
    TTF_Font* faces[2] = {nullptr, nullptr};
    TTF_Font* selected = nullptr;
    int selectedSize = 0;

    ~Faces() { Close(); }

    void Close() {
        // Faces have to be closed before TTF_Quit. The pointers and flags are then reset, so that
        // the destructor finds nothing left to close and a later Open starts afresh.
        for (TTF_Font*& face : faces) {
            if (face) TTF_CloseFont(face);
            face = nullptr;
        }
        if (libraryReady) TTF_Quit();
        libraryTried = libraryReady = false;
        tried[0] = tried[1] = false;
        selected = nullptr;
        selectedSize = 0;
    }

    TTF_Font* Open(FontStyle style) {
        const int index = style == FontStyle::Bold ? 1 : 0;
        if (tried[index]) return faces[index];
        // Set before the attempt, so a failure is remembered as well and later calls get nullptr
        // without a new error.
        tried[index] = true;
        if (!libraryTried) {
            libraryTried = true;
            libraryReady = TTF_Init() == 0;
            if (!libraryReady) Log::Error(Log::Format("Font: the glyph library did not start ({0}); texts are not drawn", TTF_GetError()));
        }
        if (!libraryReady) return nullptr;
        const std::string file = std::string(kFontFolder) + kFileNames[index];
        // The size given here does not last: Select sets the wanted one before it makes the face
        // current.
        faces[index] = TTF_OpenFont(file.c_str(), 16);
        if (!faces[index])
            Log::Error(Log::Format("Font: cannot open \"{0}\" ({1}); texts in this style are not drawn (install fonts-dejavu-core)",
                                   file, TTF_GetError()));
        else
            TTF_SetFontHinting(faces[index], TTF_HINTING_LIGHT);
        return faces[index];
    }
};

Faces& State() {
    static Faces faces;
    return faces;
}

}  // namespace

bool Font::Available(FontStyle style) { return State().Open(style) != nullptr; }

bool Font::Select(FontStyle style, int pixelSize) {
    Faces& state = State();
    TTF_Font* face = state.Open(style);
    pixelSize = std::max(pixelSize, 1);
    // Text asks for the same face and size many times in a row; this avoids setting the size
    // again, which makes SDL_ttf drop its cached glyphs.
    if (face && face == state.selected && pixelSize == state.selectedSize) return true;
    // If the size cannot be set, the selection is emptied rather than left on the former face, so
    // later calls do not measure with the wrong one.
    state.selected = face && TTF_SetFontSize(face, pixelSize) == 0 ? face : nullptr;
    state.selectedSize = state.selected ? pixelSize : 0;
    return state.selected != nullptr;
}

FontMetrics Font::Metrics() {
    TTF_Font* face = State().selected;
    if (!face) return {};
    return {TTF_FontAscent(face), TTF_FontDescent(face), TTF_FontLineSkip(face)};
}

bool Font::HasGlyph(char32_t codepoint) {
    TTF_Font* face = State().selected;
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codepoint)) != 0;
}

int Font::Kerning(char32_t previous, char32_t next) {
    TTF_Font* face = State().selected;
    return face ? TTF_GetFontKerningSizeGlyphs32(face, static_cast<Uint32>(previous), static_cast<Uint32>(next)) : 0;
}

bool Font::Rasterise(char32_t codepoint, GlyphBitmap& out) {
    TTF_Font* face = State().selected;
    // Zeroed first, so blank and failed glyphs report no size. The coverage buffer is left as it
    // was, so read it only when width is above 0.
    out.width = out.height = out.left = out.top = out.advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!face || TTF_GlyphMetrics32(face, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &out.advance) != 0)
        return false;
    // White text on a transparent 32-bit ARGB surface: the top byte of each pixel, its alpha, is
    // the coverage.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!surface) return true;  // blank glyphs (a space) render nothing but still advance
    // The surface holds the glyph as a line of text: its top row is the ascent line and its left
    // column the pen, moved right when the glyph reaches left of the pen. Crop to the lit pixels.
    SDL_LockSurface(surface);
    const auto alphaAt = [&](int x, int y) {
        // Rows are found by pitch, which counts bytes and may exceed the width in pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The box starts inside out, so x1 is still -1 afterwards if no pixel was lit.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        // With minX -2 the pen sits in column 2, so a glyph lit from column 0 gets left -2. With
        // minX 3 nothing is shifted and left is just x0.
        out.left = x0 - std::max(-minX, 0);
        // With an ascent of 15 and the first lit row at 4, the top row lies 11 pixels above the
        // baseline.
        out.top = TTF_FontAscent(face) - y0;
        out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<std::size_t>(y * out.width + x)] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

void Font::Shutdown() { State().Close(); }

}  // namespace engine
