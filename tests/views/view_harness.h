// A small stand-in for the program's main window: a window whose procedure
// routes the view's messages to the view, the status bar window, and a page
// of items made by the test. Double clicks and commands the view sends to
// the main window are recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"
#include "platform/automation/driver.h"
#include "platform/base/types.h"

struct ItemRow {
    char type = '1';
    std::string display;
    std::string host = "gopher.test";
    int gopherPlus = 0;
};

struct SentMessage {
    win::UINT message = 0;
    win::WPARAM wParam = 0;
    win::LPARAM lParam = 0;
};

// n items "Item 0", "Item 1", ... of type t.
std::vector<ItemRow> NumberedItems(int n, char type = '1');

class ViewTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (client area width x height) and the bar, and
    // shows them.
    void createWindows(int width = 480, int height = 400);
    // Makes the current page and its items; the window repaints.
    void showPage(const std::vector<ItemRow>& items, int gopherPlusPage = 0,
                  std::string host = "gopher.test", std::string title = "Test menu");
    // Dispatches everything queued and every pending paint.
    void pump();
    // Runs the message loop while script drives the program; the script's
    // last action closes the window.
    void drive(const std::function<void(win::automation::Driver&)>& script);
    // Screen coordinates of a client point of the main window.
    win::POINT screenPoint(int x, int y) const;

    void sendKey(win::UINT vk);
    void checkDescriptorBox(bool checked);
    std::int32_t scrollPos() const;
    std::int32_t selectedIndex() const;

    win::HWND main_ = nullptr;
    win::HWND bar_ = nullptr;
    win::HMENU menu_ = nullptr;
    win::HWND descriptor_ = nullptr;
};

// Messages the view sent to the main window since the test began.
std::vector<SentMessage>& SentToMain();
// Messages the descriptor box stand-in received.
std::vector<SentMessage>& SentToDescriptor();
// The icon's pixels over a window-coloured square, as a screenshot shows them.
std::vector<std::uint32_t> IconPixels(int id, win::COLORREF background);
// The screen's pixels of a 32x32 square at a client point of window.
std::vector<std::uint32_t> ScreenSquare(win::HWND window, int x, int y);
