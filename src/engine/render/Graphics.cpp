/*
 * Owns the SDL window, its OpenGL context and the frame's pictures, and drives each frame from
 * input to the swap. All of it hangs off one `state` pointer that Open creates and Close deletes.
 * PumpEvents translates window, mouse and touch events into engine calls, flipping positions to a
 * bottom-left origin. RenderFrame draws the ordered cameras into the multisampled picture or their
 * own textures, resolves that picture, draws the 2D list over it and copies the result to the
 * window. Screenshots read the resolved picture, so they need a drawn frame first.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Visibility.h"
#include "engine/render/gl/GpuTextures.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"

namespace engine {
namespace {

/// Samples per pixel of the 3D picture (fewer when the driver offers fewer).
constexpr int kWantedSamples = 4;
/// Touch fingers tracked at once; they take engine finger ids 1..kFingers (0 is the mouse).
constexpr int kFingers = 10;

/// The frame's pictures: the multisampled one the cameras draw into, and the resolved one the 2D
/// list is drawn over, read by screenshots and copied to the window.
struct FrameBuffers {
    // GL names, where 0 means not created.
    GLuint multisampled = 0, multisampledColor = 0, multisampledDepth = 0;
    GLuint resolved = 0, resolvedColor = 0;
    int width = 0, height = 0, samples = 1;

    bool Create(int w, int h, int wantedSamples) {
        width = w;
        height = h;
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 4 gives 4 when the driver allows 8, 2 when it allows 2, and never less than
        // 1.
        samples = std::max(1, std::min(wantedSamples, static_cast<int>(maxSamples)));
        glGenRenderbuffers(1, &multisampledColor);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &multisampledDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledDepth);
        // The depth buffer uses the same sample count as the colour buffer; a framebuffer mixing
        // the two would be incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &multisampled);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth);
        // The check looks at the framebuffer bound now, so it must come before `resolved` is
        // bound.
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenRenderbuffers(1, &resolvedColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
        // Single-sampled, but of the same size and format as the multisampled colour, because it
        // receives that picture through a resolving blit.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }
    // GL ignores names that are 0, so this also works on pictures never made or only partly made.
    // Resetting the fields returns the size to 0 x 0, which makes the next Resize create them
    // again.
    void Destroy() {
        const GLuint framebuffers[] = {multisampled, resolved};
        glDeleteFramebuffers(2, framebuffers);
        const GLuint renderbuffers[] = {multisampledColor, multisampledDepth, resolvedColor};
        glDeleteRenderbuffers(3, renderbuffers);
        *this = FrameBuffers();
    }
};

// Everything that lives from Open to Close.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    float dpi = 0.0f;
    GLuint vao = 0;  ///< core profile needs one bound for blits and clears on some drivers
    FrameBuffers frame;
    gl::GpuTextures textures;
    gl::SceneRenderer scene;
    gl::UiRenderer ui;
    Graphics::FrameStats stats;
    bool drewFrame = false;
    // Refilled by OrderCameras each frame; a member so that its capacity is reused.
    std::vector<Camera*> cameras;
    // True between an accepted left press and its release or a focus loss; mouse motion is passed
    // on only while it is set.
    bool mouseDown = false;
    // Entry i belongs to engine finger i + 1, and its SDL id means something only while
    // `fingerDown[i]` is true.
    std::array<SDL_FingerID, kFingers> fingers{};
    std::array<bool, kFingers> fingerDown{};
    std::vector<std::uint8_t> screenshot;
};

// Null while no window is open. The public functions test it; the helpers here dereference it
// directly, so call them only with a window open.
State* state = nullptr;

/// Drawable pixels per window unit (more than 1 on high-DPI screens).
float PixelRatio() {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(state->window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(state->window, &drawableWidth, &drawableHeight);
    // A window 800 units wide with a drawable of 1600 pixels gives 2. The widths alone decide, and
    // one ratio serves both axes.
    return windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
}

float DisplayDpi() {
    float dpi = 0.0f;
    // SDL answers with a negative index on failure, which becomes display 0.
    const int display = std::max(SDL_GetWindowDisplayIndex(state->window), 0);
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) return dpi;
    // Without a usable answer from the display, 160 is scaled by the pixel ratio: a ratio of 2
    // gives 320.
    return 160.0f * PixelRatio();
}

/// Follows the drawable's size: `Screen` and the frame's pictures.
bool Resize(std::string& error) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state->window, &width, &height);
    // A drawable without size counts as 1 x 1, since an attachment with no width or height makes a
    // framebuffer incomplete.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Done before the early return below, so `Screen` gets a fresh density even when the size is
    // unchanged. A positive dpi from the window settings wins over the display's.
    Screen::SetSize(width, height, state->dpi > 0.0f ? state->dpi : DisplayDpi());
    // On the first call the stored size is 0 x 0, which no clamped size equals, so the pictures
    // are made.
    if (state->frame.width == width && state->frame.height == height) return true;
    state->frame.Destroy();
    if (state->frame.Create(width, height, kWantedSamples)) return true;
    error = "the frame's framebuffer of " + std::to_string(width) + " x " + std::to_string(height) + " is incomplete";
    return false;
}

/// Window units (origin top-left) to drawable pixels (origin bottom-left).
Vector2 MousePixels(int x, int y) {
    const float ratio = PixelRatio();
    // At ratio 2 in a frame 1200 pixels high, window y = 100 becomes 1200 - 200 = 1000.
    return {static_cast<float>(x) * ratio, static_cast<float>(state->frame.height) - static_cast<float>(y) * ratio};
}

/// Touch events are normalised to the window: 0..1, origin top-left.
Vector2 TouchPixels(float x, float y) {
    return {x * static_cast<float>(state->frame.width), (1.0f - y) * static_cast<float>(state->frame.height)};
}

/// The engine finger id for SDL's finger, taking a free slot on `down`; −1 when untracked or full.
int FingerSlot(SDL_FingerID finger, bool down) {
    // Held fingers are looked up first, so a finger already tracked keeps its id even if another
    // down event arrives for it.
    for (int i = 0; i < kFingers; ++i)
        if (state->fingerDown[static_cast<std::size_t>(i)] && state->fingers[static_cast<std::size_t>(i)] == finger)
            return i + 1;
    // Only a press may claim a slot. A move or release of an unknown finger, such as one held
    // while focus was lost, gets -1 and is dropped by the caller.
    if (!down) return -1;
    // The lowest free slot wins: with fingers 1 and 3 held, the next press becomes 2. An eleventh
    // finger finds no slot.
    for (int i = 0; i < kFingers; ++i) {
        if (state->fingerDown[static_cast<std::size_t>(i)]) continue;
        state->fingerDown[static_cast<std::size_t>(i)] = true;
        state->fingers[static_cast<std::size_t>(i)] = finger;
        return i + 1;
    }
    return -1;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            std::string error;
            Resize(error);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::RaiseFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Cancels the presses in progress, then forgets the button and finger slots. Releases
            // that arrive later match nothing held and are ignored, so no press is ended twice.
            Input::CancelAll();
            state->mouseDown = false;
            state->fingerDown.fill(false);
            Application::RaiseFocus(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
        default: break;
    }
}

/// The left button is finger 0. Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: only
/// the touch copy counts.
void HandleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
    // The last test drops repeats: a second press while held, or a release after focus loss
    // already cleared the button.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || state->mouseDown == down) return;
    state->mouseDown = down;
    // Capturing keeps motion and the release coming when the pointer is dragged outside the
    // window, so the press can end.
    SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
    const Vector2 position = MousePixels(button.x, button.y);
    if (down) Input::InjectDown(0, position);
    else Input::InjectUp(0, position);
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN); break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && state->mouseDown)
                Input::InjectMove(0, MousePixels(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Passing true only for a press lets moves and releases find a slot without ever
            // taking one.
            const int id = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const Vector2 position = TouchPixels(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) Input::InjectDown(id, position);
            else if (event.type == SDL_FINGERMOTION) Input::InjectMove(id, position);
            else {
                Input::InjectUp(id, position);
                // Ids start at 1 and slots at 0, so finger 3 frees slot 2, which a later press may
                // reuse.
                state->fingerDown[static_cast<std::size_t>(id - 1)] = false;
            }
            break;
        }
        default: break;
    }
}

/// Cameras in drawing order: those with a target texture first (the screen may show them), then
/// by `depth`, ties in the order they were enabled. Insertion sort: stable, allocation-free.
void OrderCameras() {
    // Works on a copy, leaving the list of enabled cameras in its own order.
    std::vector<Camera*>& cameras = state->cameras;
    cameras.clear();
    for (Camera* camera : Camera::allCameras()) cameras.push_back(camera);
    const auto before = [](const Camera* a, const Camera* b) {
        const bool aTarget = static_cast<bool>(a->targetTexture), bTarget = static_cast<bool>(b->targetTexture);
        if (aTarget != bTarget) return aTarget;
        return a->depth < b->depth;
    };
    // Swaps only when the later camera strictly precedes the earlier one, which keeps ties in
    // place. Screen cameras A, B, C with depths 1, 0, 0 go to B, A, C and then to B, C, A.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j) std::swap(cameras[j], cameras[j - 1]);
}

}  // namespace

bool Graphics::Open(const WindowSettings& settings, std::string& error) {
    if (state) {
        error = "the graphics window is already open";
        return false;
    }
    if (settings.width < 1 || settings.height < 1) {
        error = "window size " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                " is not positive";
        return false;
    }
    // Must come before SDL starts video, which is when the driver is chosen; the override priority
    // beats an environment setting.
    if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("can't start SDL video (") + SDL_GetError() + ")";
        return false;
    }
    // Context attributes take effect when the window and context are created, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the cameras draw into a framebuffer of their own
    const Uint32 flags = SDL_WINDOW_OPENGL | (settings.offscreen ? 0u : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Created before the window so that Close can undo whatever part of the opening has succeeded.
    // SDL video is already running here, which Close relies on when it shuts the subsystems down.
    state = new State();
    state->dpi = settings.dpi;
    state->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (state->window) state->context = SDL_GL_CreateContext(state->window);
    if (!state->window || !state->context) {
        // The message is taken before Close, whose own SDL calls could replace the error.
        error = std::string("can't open an OpenGL 3.3 window (") + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    // An offscreen window has no display to wait for, so it never waits for vertical sync.
    SDL_GL_SetSwapInterval(settings.vsync && !settings.offscreen ? 1 : 0);
    glGenVertexArrays(1, &state->vao);
    state->textures.Init();
    // Stops at the first step that fails, leaving that step's message in `error`. Close then
    // destroys the renderers too, so their Destroy must cope with an Init that never ran.
    if (!Resize(error) || !state->scene.Init(error) || !state->ui.Init(error)) {
        Close();
        return false;
    }
    Visibility::FollowEveryRenderer(true);  // the views drawn need every renderer's answer
    return true;
}

void Graphics::Close() {
    // Makes closing twice, or without a window, do nothing.
    if (!state) return;
    Visibility::FollowEveryRenderer(false);
    // GL objects can be deleted only while their context exists, so they go first, then the
    // context, then the window. If no context was made, there are no GL objects to delete.
    if (state->context) {
        state->ui.Destroy();
        state->scene.Destroy();
        state->textures.Destroy();
        state->frame.Destroy();
        glDeleteVertexArrays(1, &state->vao);
        SDL_GL_DeleteContext(state->context);
    }
    if (state->window) SDL_DestroyWindow(state->window);
    delete state;
    state = nullptr;
    // Balances the subsystem start in Open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a window opened later picks its driver afresh
}

bool Graphics::IsOpen() { return state != nullptr; }

void Graphics::PumpEvents() {
    if (!state) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // The screen saver follows the game's wish (automatic ads keep the display awake).
    const bool neverSleep = Screen::sleepTimeout() == SleepTimeout::NeverSleep;
    // Equal values mean a mismatch: sleep is unwanted while the saver is enabled, or allowed while
    // it is disabled. SDL is therefore called only when the setting has to change.
    if (neverSleep == SDL_IsScreenSaverEnabled()) {
        if (neverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}

void Graphics::RenderFrame() {
    if (!state) return;
    State& s = *state;
    // Zeroed here and passed to each draw below, so LastFrameStats speaks of one frame and not a
    // running total.
    s.stats = {};
    s.textures.ReleaseUnused();
    OrderCameras();

    // Nothing drawn by any camera shows black, never the last frame.
    glBindFramebuffer(GL_FRAMEBUFFER, s.frame.multisampled);
    glViewport(0, 0, s.frame.width, s.frame.height);
    // glClear leaves depth untouched while depth writes are masked off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cameras with target textures come first in this order, so a screen camera showing such a
    // texture gets this frame's picture.
    for (Camera* camera : s.cameras) {
        if (RenderTexture* target = camera->targetTexture.Get())
            s.scene.Draw(*camera, s.textures.TargetFramebuffer(*target), target->width(), target->height(), s.textures,
                         s.stats);
        else
            s.scene.Draw(*camera, s.frame.multisampled, s.frame.width, s.frame.height, s.textures, s.stats);
    }

    // Resolves the samples into one colour per pixel. Both rectangles have the same size, as a
    // blit from a multisampled source requires, and only colour is copied.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.frame.resolved);
    glBlitFramebuffer(0, 0, s.frame.width, s.frame.height, 0, 0, s.frame.width, s.frame.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.frame.resolved);
    // Drawn after the resolve, so the 2D list lies over the finished 3D picture and appears in
    // screenshots as well.
    s.ui.Draw(DrawList2D::Frame(), s.frame.width, s.frame.height, s.textures, s.stats);

    // The window gets a copy because its back buffer is undefined after a swap, while the resolved
    // picture stays readable for SaveScreenshot.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.frame.width, s.frame.height, 0, 0, s.frame.width, s.frame.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(s.window);
    s.drewFrame = true;
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    if (!state || !state->drewFrame) {
        error = "no frame has been drawn yet, so there is nothing to save to " + file.string();
        return false;
    }
    const int width = state->frame.width, height = state->frame.height;
    // Four bytes per pixel: a picture 100 pixels wide has rows of 400 bytes.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t>& pixels = state->screenshot;
    pixels.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state->frame.resolved);
    // Asks for rows without padding, so GL writes exactly `row` bytes for each and the buffer size
    // fits.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; a PNG's top to bottom. The picture is opaque whatever alpha the
    // clear colours carried.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(height - 1 - y) * row], row, &flipped[static_cast<std::size_t>(y) * row]);
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // The writer returns 0 on failure, for instance when the file can't be opened.
    if (stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
        error = "can't write the screenshot " + file.string();
        return false;
    }
    return true;
}

// Returns a copy, or a default one when no window is open, so it may be called at any time.
Graphics::FrameStats Graphics::LastFrameStats() { return state ? state->stats : FrameStats{}; }

}  // namespace engine
