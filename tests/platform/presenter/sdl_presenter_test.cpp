// The SDL2 presenter against a real X server (Xvfb): what it shows, and
// host events reaching the layer.
#include "platform/presenter/sdl_presenter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/user/user.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/x_screen.h"

// The X and D-Bus client libraries SDL loads keep a few allocations until
// exit and are unloaded before LeakSanitizer reports, so it cannot tell them
// from ours: this binary runs without leak checking. The other presenter
// tests cover the code SDL shares with the headless host with it on.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace win::presenter {
namespace {

class SdlPresenterTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        display_ = new e2e::VirtualDisplay(1280, 1024);
        if (display_->running()) {
            setenv("DISPLAY", display_->name().c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("TUNNELIX_SCALE");
            unsetenv("GDK_SCALE");
        }
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(display_->running()) << display_->problem();
        std::string error;
        presenter_ = SdlPresenter::Open("test", &error);
        ASSERT_NE(presenter_, nullptr) << error;
        host::SetBackend(presenter_.get());
    }
    void TearDown() override {
        host::SetBackend(nullptr);
        presenter_.reset();
        host::ResizeScreen(1024, 768);
    }

    // Lets SDL deliver what is pending, as the layer's idle waits do.
    void pump() {
        for (int i = 0; i < 20; ++i) {
            presenter_->waitForEvents(10);
        }
    }

    static e2e::VirtualDisplay* display_;
    std::unique_ptr<SdlPresenter> presenter_;
};

e2e::VirtualDisplay* SdlPresenterTest::display_ = nullptr;

TEST_F(SdlPresenterTest, ShowsTheScreenPixelForPixelInItsWindow) {
    Surface screen(1024, 768, 0x336699);
    for (int x = 0; x < 100; ++x) {
        screen.at(x, 10) = 0xFF0000;
    }
    screen.at(1023, 767) = 0x00FF00;
    presenter_->present(screen);
    pump();
    Surface onX;
    ASSERT_TRUE(e2e::CaptureXScreen(display_->name(), &onX));
    // Centred on the 1280x1024 X screen, with no window manager to move it.
    const int left = (1280 - 1024) / 2;
    const int top = (1024 - 768) / 2;
    EXPECT_EQ(onX.at(left + 50, top + 10), 0xFF0000u);
    EXPECT_EQ(onX.at(left + 50, top + 11), 0x336699u);
    EXPECT_EQ(onX.at(left + 1023, top + 767), 0x00FF00u);
    EXPECT_EQ(presenter_->framesShown(), 1);
}

// Whichever renderer SDL2 was given (software where there is no GPU), a
// magnified desktop pixel is a whole square of window pixels.
TEST_F(SdlPresenterTest, AMagnifiedPixelIsASquareOfWindowPixels) {
    host::SetBackend(nullptr);
    presenter_.reset();
    setenv("TUNNELIX_SCALE", "2", 1);
    std::string error;
    presenter_ = SdlPresenter::Open("test", &error);
    unsetenv("TUNNELIX_SCALE");
    ASSERT_NE(presenter_, nullptr) << error;
    host::SetBackend(presenter_.get());
    ASSERT_EQ(presenter_->scale(), 2);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    Surface screen(width, height, 0x336699);
    screen.at(10, 10) = 0xFF0000;
    presenter_->present(screen);
    pump();
    Surface onX;
    ASSERT_TRUE(e2e::CaptureXScreen(display_->name(), &onX));
    const int left = (1280 - width * 2) / 2;
    const int top = (1024 - height * 2) / 2;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx)
            EXPECT_EQ(onX.at(left + 20 + dx, top + 20 + dy), 0xFF0000u) << dx << "," << dy;
    }
    EXPECT_EQ(onX.at(left + 22, top + 20), 0x336699u);
    EXPECT_EQ(onX.at(left + 20, top + 22), 0x336699u);
    EXPECT_EQ(onX.at(left + 19, top + 19), 0x336699u);
}

TEST_F(SdlPresenterTest, ResizingTheWindowResizesTheDesktop) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 800, 600);
    pump();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
}

TEST_F(SdlPresenterTest, HostKeysAndThePointerReachTheLayer) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_LSHIFT;
    key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    key.key.windowID = 1;
    SDL_PushEvent(&key);
    // The X pointer itself moves, so the motion comes the way a user's does.
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(1), 123, 45);
    pump();
    // The layer takes its key and pointer state from the input it retrieves.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    POINT cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 123);
    EXPECT_EQ(cursor.y, 45);
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    SDL_PushEvent(&key);
    pump();
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(SdlPresenterTest, TheClipboardIsTheHostsInUtf8) {
    presenter_->setClipboardText("gopher://127.0.0.1:70/1 \xE2\x80\x94 caf\xC3\xA9");
    EXPECT_EQ(presenter_->clipboardText(), "gopher://127.0.0.1:70/1 \xE2\x80\x94 caf\xC3\xA9");
}

}  // namespace
}  // namespace win::presenter
