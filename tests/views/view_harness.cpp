/*
 * Hosts the view code in a main window with a status bar and an optional descriptor window, so a
 * test can feed it input and look at the scroll position, selection, pixels and recorded messages.
 * After SetUp a test calls createWindows and then showPage, which needs main_ to scroll and
 * repaint. Input reaches MainProc through sendKey, pump or drive, and MainProc hands it to the
 * view, appends it to the SentToMain list, or does both. The page under test hangs off the global
 * Engine, and the window handles are shared through Shell. TearDown destroys the windows before it
 * frees the page, icons and fonts.
 */
#include "tests/views/view_harness.h"

#include <cstring>

#include "engine/engine_state.h"
#include "platform/base/host.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/presenter/headless_host.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "resources/tunnelix_resources.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/support/program_state.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

constexpr const char* kMainClass = "ViewTestMain";
constexpr const char* kDescriptorClass = "ViewTestDescriptor";
// Class registration and window creation must pass the same instance, because a window class is
// looked up by name and instance together.
const win::HINSTANCE kInstance = reinterpret_cast<win::HINSTANCE>(std::uintptr_t{0x10});

// BeginPaint runs even for a minimized window because it validates the update region. Without it
// WM_PAINT would be generated again and again, and pump would never find the queue empty.
void Paint(win::HWND hwnd) {
    win::PAINTSTRUCT ps;
    win::HDC dc = win::BeginPaint(hwnd, &ps);
    if (!win::IsIconic(hwnd))
        PaintClientArea(hwnd, dc);
    win::EndPaint(hwnd, &ps);
}

// Cases that return have fully handled the message; those that break still go to the default
// procedure.
win::LRESULT MainProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
        case win::WM_PAINT:
            Paint(hwnd);
            return 0;
        case win::WM_ERASEBKGND:
            return ViewEraseBackground(hwnd, wParam, lParam);
        case win::WM_KEYDOWN:
            ViewKeyDown(hwnd, wParam);
            return 0;
        case win::WM_KEYUP:
            ViewKeyUp(hwnd, wParam);
            return 0;
        case win::WM_VSCROLL:
            ViewScroll(hwnd, wParam, lParam);
            return 0;
        case win::WM_MOUSEWHEEL:
            ViewWheel(hwnd, wParam);
            return 0;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
            // Recorded before the view acts, so anything the view sends in response comes later in
            // the list.
            SentToMain().push_back({message, wParam, lParam});
            ViewMouseDown(hwnd, lParam);
            return 0;
        case win::WM_SETCURSOR:
            // wParam is the window under the pointer. Only the status bar's message is recorded;
            // for other windows the default procedure has to run, as it sets the class cursor.
            if (wParam != win::HandleToWParam(Shell.StatusBarWindow))
                break;
            [[fallthrough]];
        case win::WM_LBUTTONDBLCLK:
        case win::WM_RBUTTONDBLCLK:
        case win::WM_COMMAND:
            SentToMain().push_back({message, wParam, lParam});
            return 0;
        case win::WM_SETFOCUS:
            if (View.SelectionShown)
                SetSelection(View.SelectedRow, 1, -1);
            break;
        case win::WM_DESTROY:
            // The quit message ends the loop in drive, while pump and TearDown discard it.
            win::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

win::LRESULT DescriptorProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                            win::LPARAM lParam) {
    if (message == DBM_DOCK) {
        SentToDescriptor().push_back({message, wParam, lParam});
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterClasses() {
    // The static initializer runs once per process, since registering a class name a second time
    // fails. The stored result makes the assertion fail in every later test too if the first
    // registration failed.
    static const bool registered = [] {
        RegisterTunnelixResources();
        win::WNDCLASS main;
        // Without this style Windows sends a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK,
        // and the double-click cases in MainProc would not be reached.
        main.style = win::CS_DBLCLKS;
        main.lpfnWndProc = MainProc;
        main.hInstance = kInstance;
        main.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
        // A class background may be a system colour index plus one in place of a brush; the added
        // one keeps index 0 apart from a null brush.
        main.hbrBackground =
            reinterpret_cast<win::HBRUSH>(static_cast<std::uintptr_t>(win::COLOR_WINDOW + 1));
        main.lpszClassName = kMainClass;
        win::WNDCLASS descriptor;
        descriptor.lpfnWndProc = DescriptorProc;
        descriptor.hInstance = kInstance;
        descriptor.lpszClassName = kDescriptorClass;
        const win::WNDCLASS bar = StatusBarClass(kInstance);
        return win::RegisterClass(&main) && win::RegisterClass(&bar) &&
               win::RegisterClass(&descriptor);
    }();
    ASSERT_TRUE(registered);
}

// The popup belongs to the bar once appended, and the bar belongs to the window it is given to, so
// destroying the main window frees both.
win::HMENU MakeMenu() {
    win::HMENU bar = win::CreateMenu();
    win::HMENU options = win::CreatePopupMenu();
    win::AppendMenu(options, win::MF_STRING, kCmdDescriptorBox, "&Descriptor Box\tAlt+D");
    win::AppendMenu(bar, win::MF_POPUP, reinterpret_cast<win::UINT_PTR>(options), "&Options");
    return bar;
}

// Engine is replaced as a whole, so no pointer to freed items survives. Any other Engine value a
// test has set is lost too, also when showPage calls this.
void ReleasePage() {
    ReleaseItemList(Engine.CurrentItems);
    ReleasePageChain(Engine.FirstPage);
    Engine = EngineState{};
}

}  // namespace

// The list outlives the single test, which is why SetUp clears it. Being a plain function, it can
// be reached from a window procedure that has no fixture pointer.
std::vector<SentMessage>& SentToMain() {
    static std::vector<SentMessage> sent;
    return sent;
}

std::vector<SentMessage>& SentToDescriptor() {
    static std::vector<SentMessage> sent;
    return sent;
}

std::vector<ItemRow> NumberedItems(int n, char type) {
    std::vector<ItemRow> items;
    for (int i = 0; i < n; ++i)
        items.push_back({type, "Item " + std::to_string(i)});
    return items;
}

void ViewTest::SetUp() {
    ResetProgramState();
    SentToMain().clear();
    SentToDescriptor().clear();
    RegisterClasses();
    Shell.StatusBarHeight = 42;
    Shell.FrameInset = win::GetSystemMetrics(win::SM_CYFRAME) - 1;
    win::LOGFONT font;
    std::strcpy(font.lfFaceName, "Times");
    // A negative height asks for the character height rather than the cell height. The same
    // LOGFONT is reused for the second font, so a field not overwritten below carries over.
    font.lfHeight = -14;
    font.lfWeight = 700;
    Settings.StatusBarFont = win::CreateFontIndirect(&font);
    std::strcpy(font.lfFaceName, "System");
    font.lfHeight = -17;
    font.lfWeight = 400;
    Settings.ViewFont = win::CreateFontIndirect(&font);
    Settings.DisplayLinks = 0;
}

// The windows go first because their painting may use the page and fonts. IsWindow is needed since
// drive has already destroyed main_, and destroying main_ also destroys the popups it owns. The
// fonts are deleted through Settings, so that must come before the final reset.
void ViewTest::TearDown() {
    if (win::IsWindow(main_))
        win::DestroyWindow(main_);
    if (win::IsWindow(descriptor_))
        win::DestroyWindow(descriptor_);
    // The quit message of the destroyed window must not end the next test's loop.
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    }
    ReleasePage();
    ReleaseViewIcons();
    win::DeleteObject(Settings.StatusBarFont);
    win::DeleteObject(Settings.ViewFont);
    ResetProgramState();
}

void ViewTest::createWindows(int width, int height) {
    win::RECT frame{0, 0, width, height};
    menu_ = MakeMenu();
    // Grows the client rectangle to the outer frame, menu bar included. With 8-pixel side borders,
    // a width of 480 gives left -8 and right 488, so the window is made 496 wide.
    win::AdjustWindowRect(&frame, win::WS_OVERLAPPEDWINDOW, win::TRUE);
    main_ = win::CreateWindow(kMainClass, "Tunnelix", win::WS_OVERLAPPEDWINDOW, 20, 10,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, menu_,
                              kInstance, nullptr);
    ASSERT_NE(main_, nullptr);
    Shell.MainWindow = main_;
    win::ShowScrollBar(main_, win::SB_VERT, win::FALSE);
    bar_ = win::CreateWindow(kStatusBarClassName, "", win::WS_POPUP | win::WS_BORDER, 0, 0, width,
                             Shell.StatusBarHeight, main_, nullptr, kInstance, nullptr);
    ASSERT_NE(bar_, nullptr);
    // Set before the windows are shown, because MainProc compares against this handle to recognize
    // the bar's cursor messages.
    Shell.StatusBarWindow = bar_;
    win::ShowWindow(main_, win::SW_SHOWNORMAL);
    win::ShowWindow(bar_, win::SW_SHOWNORMAL);
    win::SetFocus(main_);
    pump();
}

void ViewTest::showPage(const std::vector<ItemRow>& items, int gopherPlusPage, std::string host,
                        std::string title) {
    ReleasePage();
    // Engine owns the page and the items from here on; ReleasePage frees them at the next showPage
    // or in TearDown.
    auto* page = new DirectoryPage;
    page->display = title;
    page->host = host;
    page->gopherPlus = static_cast<std::uint16_t>(gopherPlusPage);
    page->itemCount = static_cast<std::int32_t>(items.size());
    GopherItem* last = nullptr;
    // Builds a doubly linked list in vector order. For two rows, item 0 becomes
    // Engine.CurrentItems because last is still null; then item 1 is stored in item 0's next and
    // points back to it. An empty vector leaves CurrentItems as ReleasePage left it.
    for (std::size_t i = 0; i < items.size(); ++i) {
        GopherItem* item = NewGopherItem(static_cast<std::int32_t>(i), items[i].display,
                                         "/" + std::to_string(i), items[i].host);
        item->type = items[i].type;
        item->port = 70;
        item->gopherPlus = static_cast<std::uint16_t>(items[i].gopherPlus);
        item->previous = last;
        (last ? last->next : Engine.CurrentItems) = item;
        last = item;
    }
    Engine.CurrentPage = Engine.FirstPage = page;
    Shell.PageShown = 1;
    win::SetScrollPos(main_, win::SB_VERT, 0, win::FALSE);
    win::InvalidateRect(main_, nullptr, win::TRUE);
    pump();
}

void ViewTest::pump() {
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        // Dropped rather than ending the loop, so messages queued behind it are still dispatched.
        if (msg.message == win::WM_QUIT)
            continue;
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
}

void ViewTest::drive(const std::function<void(win::automation::Driver&)>& script) {
    // The layer goes on using the host after a driver finishes, so it lives
    // as long as the program.
    static auto* host = new win::presenter::HeadlessHost;
    win::automation::Driver driver(*host);
    driver.start([&](win::automation::Driver& d) {
        script(d);
        // Destroying main_ is what ends the loop below: WM_DESTROY posts the quit message and
        // GetMessage returns 0. Capturing script by reference works because drive stays in that
        // loop meanwhile.
        d.run([this] { win::DestroyWindow(main_); });
    });
    win::MSG msg;
    while (win::GetMessage(&msg, nullptr, 0, 0)) {
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
    driver.finish();
    // The loop also ends if the window closes early, so this tells a complete run from a cut-off
    // one.
    EXPECT_TRUE(driver.scriptDone());
}

win::POINT ViewTest::screenPoint(int x, int y) const {
    win::POINT point{x, y};
    win::ClientToScreen(main_, &point);
    return point;
}

void ViewTest::sendKey(win::UINT vk) {
    // Goes straight to MainProc, bypassing TranslateMessage, so no WM_CHAR follows. The pump then
    // carries out the repaints the key caused.
    win::SendMessage(main_, win::WM_KEYDOWN, vk, 0);
    pump();
}

void ViewTest::checkDescriptorBox(bool checked) {
    win::CheckMenuItem(menu_, kCmdDescriptorBox,
                       win::MF_BYCOMMAND | (checked ? win::MF_CHECKED : win::MF_UNCHECKED));
    // The window is made on the first check and kept when unchecked; after that only the menu mark
    // changes.
    if (checked && !descriptor_) {
        descriptor_ = win::CreateWindow(kDescriptorClass, "", win::WS_POPUP, 0, 0, 10, 10, main_,
                                        nullptr, kInstance, nullptr);
        Shell.DescriptorBox = descriptor_;
    }
}

std::int32_t ViewTest::scrollPos() const {
    return win::GetScrollPos(main_, win::SB_VERT);
}

std::int32_t ViewTest::selectedIndex() const {
    // SelectedRow counts from the top visible row: scroll position 5 and row 2 give item 7.
    return scrollPos() + View.SelectedRow;
}

std::vector<std::uint32_t> IconPixels(int id, win::COLORREF background) {
    win::HDC screen = win::GetDC(nullptr);
    win::HDC memory = win::CreateCompatibleDC(screen);
    // Made compatible with the screen, since a new memory DC holds a monochrome bitmap and would
    // yield a monochrome one.
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 32, 32);
    win::HGDIOBJ previous = win::SelectObject(memory, bitmap);
    win::HBRUSH brush = win::CreateSolidBrush(background);
    const win::RECT square{0, 0, 32, 32};
    win::FillRect(memory, &square, brush);
    win::HICON icon = win::LoadIcon(kInstance, win::MAKEINTRESOURCE(static_cast<win::WORD>(id)));
    win::DrawIcon(memory, 0, 0, icon);
    std::vector<std::uint32_t> pixels;
    // Row by row, so pixel (x, y) is at index y * 32 + x. ScreenSquare uses the same order, which
    // lets the two results be compared directly.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            pixels.push_back(win::GetPixel(memory, x, y));
    }
    win::DestroyIcon(icon);
    win::DeleteObject(brush);
    // A bitmap cannot be deleted while it is selected into a DC.
    win::SelectObject(memory, previous);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);
    win::ReleaseDC(nullptr, screen);
    return pixels;
}

std::vector<std::uint32_t> ScreenSquare(win::HWND window, int x, int y) {
    win::POINT origin{x, y};
    win::ClientToScreen(window, &origin);
    const win::Surface& screen = win::host::ComposeScreen();
    std::vector<std::uint32_t> pixels;
    for (int dy = 0; dy < 32; ++dy) {
        for (int dx = 0; dx < 32; ++dx) {
            // For example, 0x00112233 becomes 0x00332211, the form GetPixel returns in IconPixels.
            const std::uint32_t p = screen.at(origin.x + dx, origin.y + dy);
            // Screen pixels are 0x00RRGGBB; COLORREFs are 0x00BBGGRR.
            pixels.push_back(win::RGB(static_cast<win::BYTE>(p >> 16),
                                      static_cast<win::BYTE>(p >> 8), static_cast<win::BYTE>(p)));
        }
    }
    return pixels;
}
