// The SDL2 host: one window whose client area is the desktop, magnified by
// an integer factor on high-density displays. Presents are paced to the
// display's refresh rate.
#pragma once

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include <memory>
#include <string>

#include "platform/presenter/paced_host.h"
#include "platform/presenter/sdl_cursors.h"
#include "platform/presenter/sdl_input.h"

namespace win::presenter {

class SdlPresenter final : public PacedHost {
  public:
    // nullptr, with the reason in *error, when no window can be opened.
    static std::unique_ptr<SdlPresenter> Open(const char* title, std::string* error);

    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;
    ~SdlPresenter() override;

    void setCursor(const host::CursorImage* cursor) override;
    void setClipboardText(std::string_view utf8) override;
    std::string clipboardText() override;

    int scale() const { return scale_; }

  private:
    SdlPresenter(SDL_Window* window, SDL_Renderer* renderer, std::chrono::nanoseconds refresh);

    void show(const Surface& screen) override;
    void waitForInput(int timeoutMs) override;

    void handle(const SDL_Event& event);
    void windowEvent(const SDL_WindowEvent& event);
    void chooseScale();
    void fitWindowToDesktop();
    void reportDesktopSize();
    void redraw();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int scale_ = 1;
    int pixelsPerPoint_ = 1;
    int desktopWidth_ = 0;
    int desktopHeight_ = 0;
    SdlInput input_;
    SdlCursors cursors_;
};

}  // namespace win::presenter
