/*
 * Connects to the named X display, copies the root window of its default screen pixel by pixel
 * into a surface, and disconnects again. A failed connection or a failed read returns false before
 * the surface is touched.
 */
#include "tests/e2e/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

bool CaptureXScreen(const std::string& display, win::Surface* screen) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return false;
    }
    const int number = DefaultScreen(connection);
    const int width = DisplayWidth(connection, number);
    const int height = DisplayHeight(connection, number);
    XImage* image =
        XGetImage(connection, RootWindow(connection, number), 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        XCloseDisplay(connection);
        return false;
    }
    screen->resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the low 24 bits are kept, so whatever a 32-bit visual holds in its top byte
            // cannot make equal colours differ.
            screen->at(x, y) = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(connection);
    return true;
}

}  // namespace e2e
