/*
 * Runs the SDL window that shows the layer's desktop and feeds host input back to the layer. Open
 * starts SDL, creates window and renderer, then picks the scale before fitting the window, since
 * the fit depends on it. Later, window events change the geometry or redraw, and other events go
 * to input_. show uploads a screen into texture_, which redraw can paint again without a new
 * screen. Three units are in play: window points, drawable pixels (points * pixelsPerPoint_) and
 * desktop pixels (drawable pixels / scale_).
 */
#include "platform/presenter/sdl_presenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/presenter/display_scale.h"
#include "platform/presenter/render_device.h"

namespace win::presenter {

namespace {

// Even an unlimited wait returns this often, so the layer notices a signal
// (SIGINT, SIGTERM) that arrived while no host event could wake it.
constexpr int kLongestWaitMs = 100;
constexpr Uint8 kBackdropGrey = 0x40;

std::chrono::nanoseconds RefreshIntervalOf(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        // 60 Hz gives 16,666,666 ns. SDL reports 0 for an unknown rate, which would divide by zero
        // here.
        return std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
    }
    return kDefaultRefreshInterval;
}

}  // namespace

std::unique_ptr<SdlPresenter> SdlPresenter::Open(const char* title, std::string* error) {
    // The layer handles SIGINT and SIGTERM itself, as a close of the windows.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whole-pixel magnification stays sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A desktop program, not a full-screen game: keep the compositor working.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // With no GPU, SDL2's own software renderer and the display's shared
    // memory images instead of OpenGL in software (the same pixels). The
    // environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION
    // still decide when set.
    if (!HasRenderDevice()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    const Surface& screen = host::ComposeScreen();
    // This size is provisional: the scale can be chosen only once a window and renderer exist, and
    // the window is resized then.
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(screen.width, 1), std::max(screen.height, 1),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        *error = SDL_GetError();
        // The error text is copied before the clean-up, as later SDL calls may replace it.
        SDL_Quit();
        return nullptr;
    }
    // Software is the fallback when no accelerated renderer can be had. Neither call asks for
    // vsync; PacedHost does the pacing.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        *error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // From here on the presenter owns the window, the renderer and SDL itself, and its destructor
    // undoes all three.
    std::unique_ptr<SdlPresenter> presenter(
        new SdlPresenter(window, renderer, RefreshIntervalOf(window)));
    // The size the layer has now: fitWindowToDesktop starts from it, and reportDesktopSize
    // compares with it to tell the layer only of a change.
    presenter->desktopWidth_ = screen.width;
    presenter->desktopHeight_ = screen.height;
    presenter->chooseScale();
    presenter->fitWindowToDesktop();
    // SDL sends SDL_TEXTINPUT, the source of typed text, only while text input is on.
    SDL_StartTextInput();
    return presenter;
}

SdlPresenter::SdlPresenter(SDL_Window* window, SDL_Renderer* renderer,
                           std::chrono::nanoseconds refresh)
    : PacedHost(refresh), window_(window), renderer_(renderer), input_(LayerInput()) {}

SdlPresenter::~SdlPresenter() {
    // The destructor of the member cursors_ runs after this body, too late to free cursors because
    // SDL has quit by then. Texture, renderer and window follow, each destroyed before the thing
    // it was made from.
    cursors_.clear();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlPresenter::chooseScale() {
    int windowWidth = 0;
    int drawableWidth = 0;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, nullptr);
    ScaleInputs in;
    // 2400 drawable pixels across a window of 1200 points give 2. A fraction is cut off, and the
    // result is at least 1.
    in.pixelsPerPoint = windowWidth > 0 ? std::max(1, drawableWidth / windowWidth) : 1;
    in.overrideFactor = ParseScaleOverride(std::getenv("TUNNELIX_SCALE"));
    in.desktopFactor = ParseScaleOverride(std::getenv("GDK_SCALE"));
    const int display = SDL_GetWindowDisplayIndex(window_);
    float dpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) {
        in.dpi = dpi;
    }
    pixelsPerPoint_ = in.pixelsPerPoint;
    // At least 1, because reportDesktopSize divides by it.
    scale_ = std::max(ChooseScale(in), 1);
    // Mouse positions are divided by the scale, so the input side must learn of a change together
    // with it.
    input_.setGeometry(pixelsPerPoint_, scale_);
    cursors_.clear();
}

// The first window shows the whole desktop the layer starts with, unless
// the display is too small for it: then the desktop shrinks to fit.
void SdlPresenter::fitWindowToDesktop() {
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int usableWidth = 0;
    int usableHeight = 0;
    // The bounds come in points and are turned into pixels, the unit of the scaled desktop. Both
    // sizes stay 0 when the display cannot be asked.
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        usableWidth = usable.w * pixelsPerPoint_;
        usableHeight = usable.h * pixelsPerPoint_;
    }
    const DesktopSize fitted =
        FitDesktop({desktopWidth_, desktopHeight_}, scale_, usableWidth, usableHeight);
    // From desktop pixels back to points: a width of 800 at scale 2 with 2 pixels per point asks
    // for 800 points, which are 1600 drawable pixels.
    SDL_SetWindowSize(window_, fitted.width * scale_ / pixelsPerPoint_,
                      fitted.height * scale_ / pixelsPerPoint_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Reads the real size back from the renderer, since the window need not get the size it asked
    // for.
    reportDesktopSize();
}

void SdlPresenter::reportDesktopSize() {
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    // A remainder stays backdrop: 1281 drawable pixels at scale 2 make a desktop 640 wide and
    // leave one grey column. A drawable size of 0 still reports 1.
    const int width = std::max(drawableWidth / scale_, 1);
    const int height = std::max(drawableHeight / scale_, 1);
    if (width != desktopWidth_ || height != desktopHeight_) {
        desktopWidth_ = width;
        desktopHeight_ = height;
        LayerInput().resize(width, height);
    }
}

void SdlPresenter::show(const Surface& screen) {
    if (screen.width <= 0 || screen.height <= 0) {
        return;
    }
    // The texture is kept from frame to frame and made anew only when the screen's size changes.
    if (texture_ == nullptr || textureWidth_ != screen.width || textureHeight_ != screen.height) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     screen.width, screen.height);
        // texture_ is null now, so redraw paints only the backdrop, and the next show tries to
        // create it again.
        if (texture_ == nullptr) {
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = screen.width;
        textureHeight_ = screen.height;
    }
    // The pitch is in bytes: a row of 800 pixels takes 3200.
    SDL_UpdateTexture(texture_, nullptr, screen.pixels.data(),
                      screen.width * static_cast<int>(sizeof(std::uint32_t)));
    redraw();
}

void SdlPresenter::redraw() {
    // SDL does not promise to keep the back buffer after a present, so the whole picture is
    // painted each time.
    SDL_SetRenderDrawColor(renderer_, kBackdropGrey, kBackdropGrey, kBackdropGrey, 0xFF);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        // Follows the texture's size, not the desktop's: after a resize the last screen keeps its
        // magnification at the top left until a new one is shown.
        const SDL_Rect target{0, 0, textureWidth_ * scale_, textureHeight_ * scale_};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

void SdlPresenter::waitForInput(int timeoutMs) {
    SDL_Event event;
    // A negative timeout and one of 500 both become 100, 30 stays 30, and 0 stays 0 and only
    // polls.
    const int waitMs = timeoutMs < 0 || timeoutMs > kLongestWaitMs ? kLongestWaitMs : timeoutMs;
    const bool got = waitMs == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, waitMs);
    if (!got) {
        return;
    }
    handle(event);
    // Drains the queue, so a burst of mouse moves does not cost one wait for each event.
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
}

void SdlPresenter::handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        windowEvent(event.window);
        return;
    }
    input_.translate(event);
}

void SdlPresenter::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            reportDesktopSize();
            redraw();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Cached cursors have the old size; the layer sets the cursor
            // again with the next mouse move.
            chooseScale();
            reportDesktopSize();
            redraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redraw();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.releaseHeldKeys();
            break;
        default:
            break;
    }
}

void SdlPresenter::setCursor(const host::CursorImage* cursor) {
    cursors_.show(cursor, scale_);
}

void SdlPresenter::setClipboardText(std::string_view utf8) {
    // A string_view need not end in a zero byte, which SDL relies on; the temporary string
    // supplies it.
    SDL_SetClipboardText(std::string(utf8).c_str());
}

std::string SdlPresenter::clipboardText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return {};
    }
    std::string copy(text);
    // SDL allocated this text, so SDL_free has to release it.
    SDL_free(text);
    return copy;
}

}  // namespace win::presenter
