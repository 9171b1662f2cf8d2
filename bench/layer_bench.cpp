// The windowing layer's hot paths on one core: SendMessage, the
// invalidate-and-paint cycle of a 640x480 window, and how many frames the
// presenter shows while a status line changes 10,000 times in one second.
// Prints one figure per line.
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/base/host.h"
#include "platform/gdi/gdi.h"
#include "platform/presenter/host_choice.h"
#include "platform/user/user.h"

namespace {

using namespace win;
using Clock = std::chrono::steady_clock;

constexpr int kSends = 100'000;
constexpr int kPaints = 10'000;
constexpr int kStatusChanges = 10'000;
// Spread over 10,000 changes, this makes one change due every 100 microseconds.
constexpr std::chrono::nanoseconds kStatusSpan = std::chrono::seconds(1);

// Counts what the layer hands the host, and passes it on.
class CountingHost final : public host::Backend {
  public:
    // Only a reference is kept, so the inner host must outlive this object.
    explicit CountingHost(presenter::PacedHost& inner) : inner_(inner) {}
    void waitForEvents(int timeoutMs) override { inner_.waitForEvents(timeoutMs); }
    bool readyForFrame() override { return inner_.readyForFrame(); }
    // Counts the calls made by the layer, not the frames that reach the display. The host keeps
    // its own count in framesShown(), and BenchStatusChanges prints the two side by side.
    void present(const Surface& screen) override {
        ++presents;
        inner_.present(screen);
    }
    void setCursor(const host::CursorImage* cursor) override { inner_.setCursor(cursor); }
    void setClipboardText(std::string_view utf8) override { inner_.setClipboardText(utf8); }
    std::string clipboardText() override { return inner_.clipboardText(); }

    long presents = 0;

  private:
    presenter::PacedHost& inner_;
};

// The reply depends on both parameters, so wParam 5 with lParam 1 returns 6 and the sender can add
// up the answers. The status frame uses the same procedure merely for its default handling.
LRESULT EchoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        return static_cast<LRESULT>(wParam) + lParam;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// A list-like paint: clear the client and draw a screenful of rows.
LRESULT PaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    PAINTSTRUCT ps;
    // BeginPaint also marks the window as valid. Without it the paint message would stay pending
    // and a message loop that runs until idle would not end.
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    static const char row[] = "1  Gopher directory entry with a typical display string";
    // Rows are 16 pixels apart, so a client 480 pixels high gets 30 of them, the last at 464.
    for (int y = 0; y < client.bottom; y += 16) {
        TextOut(dc, 4, y, row, static_cast<int>(std::strlen(row)));
    }
    EndPaint(window, &ps);
    return 0;
}

// Draws the window's own text, read afresh at each paint, so a change shows after SetWindowText
// and a repaint. The longest text set here, with 5,119,488 bytes in it, fits the buffer easily.
LRESULT StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    char text[128];
    const int length = GetWindowText(window, text, static_cast<int>(sizeof text));
    TextOut(dc, 4, 2, text, length);
    EndPaint(window, &ps);
    return 0;
}

HWND MakeWindow(const char* className, WNDPROC proc, DWORD style, int clientWidth, int clientHeight,
                HWND parent) {
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    // A class background may be a system colour number plus one in place of a brush handle; the
    // one is added so that colour 0 is not taken for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
    RECT rect{0, 0, clientWidth, clientHeight};
    // Grows the wanted client area to the outer size for this style. The left and top edges can
    // become negative, which is why the size is passed as differences.
    AdjustWindowRect(&rect, style, FALSE);
    HWND window = CreateWindow(className, className, style, 10, 10, rect.right - rect.left,
                               rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Paints at once, so the first paint is over before the caller starts its clock.
    UpdateWindow(window);
    return window;
}

// Returns when no message is waiting, pending paints included, so on return the windows are up to
// date.
void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// For example, 100,000 operations in 0.05 s give 2,000,000 per second.
double PerSecond(int operations, Clock::duration elapsed) {
    return operations / std::chrono::duration<double>(elapsed).count();
}

void BenchSendMessage() {
    HWND window = MakeWindow("EchoBench", EchoProc, WS_OVERLAPPEDWINDOW, 200, 100, nullptr);
    LRESULT sum = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kSends; ++i) {
        // SendMessage calls the window procedure directly and returns its answer, so the loop
        // needs no message pump. Printing the sum afterwards keeps the results in use.
        sum += SendMessage(window, WM_USER, static_cast<WPARAM>(i), 1);
    }
    const auto elapsed = Clock::now() - start;
    std::printf("SendMessage: %d calls, %.0f per second (checksum %ld)\n", kSends,
                PerSecond(kSends, elapsed), static_cast<long>(sum));
    DestroyWindow(window);
    // Clears out what the destroyed window left in the queue, so the next measurement starts with
    // an empty one.
    PumpUntilIdle();
}

void BenchInvalidateAndPaint() {
    HWND window = MakeWindow("PaintBench", PaintProc, WS_OVERLAPPEDWINDOW, 640, 480, nullptr);
    const auto start = Clock::now();
    for (int i = 0; i < kPaints; ++i) {
        // The two calls belong together: UpdateWindow paints only if something is invalid, so
        // without the invalidation the loop would measure almost nothing.
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
    const auto elapsed = Clock::now() - start;
    std::printf("Invalidate and paint 640x480: %d cycles, %.0f per second\n", kPaints,
                PerSecond(kPaints, elapsed));
    DestroyWindow(window);
    PumpUntilIdle();
}

// Puts a counting layer in front of the real host for the length of this measurement. The counter
// lives on the stack, so the real host has to be set again before the function returns.
void BenchStatusChanges(presenter::PacedHost& presenter, const char* hostName) {
    CountingHost counting(presenter);
    host::SetBackend(&counting);
    HWND frame = MakeWindow("StatusFrame", EchoProc, WS_OVERLAPPEDWINDOW, 640, 480, nullptr);
    HWND status = CreateWindow("StatusLine", "", WS_CHILD | WS_VISIBLE, 0, 456, 640, 24, frame,
                               nullptr, nullptr, nullptr);
    // The first paints are finished before the two counters are read, so they do not count as
    // status changes.
    PumpUntilIdle();
    const long framesBefore = presenter.framesShown();
    const long presentsBefore = counting.presents;
    const auto start = Clock::now();
    for (int i = 0; i < kStatusChanges; ++i) {
        const std::string text = "Receiving: " + std::to_string(i * 512) + " bytes";
        SetWindowText(status, text.c_str());
        InvalidateRect(status, nullptr, TRUE);
        PumpUntilIdle();
        // Each change has a fixed due time counted from the start; the 5,000th is due at 0.5 s. A
        // late change therefore does not push back those after it, and a loop that has fallen
        // behind does not sleep until it catches up.
        std::this_thread::sleep_until(start + kStatusSpan * (i + 1) / kStatusChanges);
    }
    // Taken before the final wait, so the printed time leaves out those 50 ms, while the frame
    // count includes a frame shown during them.
    const auto elapsed = Clock::now() - start;
    // Whatever was held back shows with the next wait.
    host::CurrentBackend().waitForEvents(50);
    std::printf(
        "Status changes: %d in %.3f s, layer presented %ld times, %s host showed %ld frames\n",
        kStatusChanges, std::chrono::duration<double>(elapsed).count(),
        counting.presents - presentsBefore, hostName, presenter.framesShown() - framesBefore);
    // Destroying the frame destroys its child, the status line, as well.
    DestroyWindow(frame);
    PumpUntilIdle();
    host::SetBackend(&presenter);
}

// Has to run before BenchStatusChanges, which creates its status line by class name without going
// through MakeWindow.
void RegisterStatusLine() {
    WNDCLASS wc;
    wc.lpfnWndProc = StatusProc;
    wc.lpszClassName = "StatusLine";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    RegisterClass(&wc);
}

// Restricts the process to the core it is running on now. Threads started later inherit the
// restriction, which is why main calls this before it creates the host.
void PinToOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(sched_getcpu(), &set);
    sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

int main() {
    PinToOneCore();
    presenter::HostChoice choice = presenter::CreateHost(
        presenter::ChooseHostKind(presenter::ReadHostEnvironment()), "Tunnelix benchmark");
    if (!choice.host) {
        std::fprintf(stderr, "layer_bench: %s\n", choice.warning.c_str());
        return 1;
    }
    host::SetBackend(choice.host.get());
    RegisterStatusLine();
    BenchSendMessage();
    BenchInvalidateAndPaint();
    BenchStatusChanges(*choice.host, choice.name);
    // The layer was given a plain pointer to a host that choice owns. Clearing it here keeps the
    // layer from pointing at a destroyed host once main returns.
    host::SetBackend(nullptr);
    return 0;
}
