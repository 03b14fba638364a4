// What the window test needs from the desktop that xdotool cannot do:
//   close <window id>  asks a window to close as a window manager's close button does
//                      (a WM_DELETE_WINDOW client message; no window manager runs
//                      under Xvfb)
//   cursor             prints the pointer shape on screen now:
//                      "cursor <w>x<h> hot <x>,<y> opaque <pixels with alpha > 0>"
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int close_window(Display* d, const char* id_text) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(id_text, &end, 0);
    if (!end || *end != '\0' || id == 0) {
        std::fprintf(stderr, "sdl_test_desktop: not a window id: %s\n", id_text);
        return 2;
    }
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = static_cast<Window>(id);
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, static_cast<Window>(id), False, NoEventMask, &ev);
    XSync(d, False);
    return 0;
}

int print_cursor(Display* d) {
    int event_base = 0, error_base = 0;
    if (!XFixesQueryExtension(d, &event_base, &error_base)) {
        std::fprintf(stderr, "sdl_test_desktop: the X server has no XFIXES\n");
        return 1;
    }
    XFixesCursorImage* img = XFixesGetCursorImage(d);
    if (!img) return 1;
    int opaque = 0;
    for (int i = 0; i < img->width * img->height; ++i) opaque += (img->pixels[i] >> 24) & 0xFF ? 1 : 0;
    std::printf("cursor %dx%d hot %d,%d opaque %d\n", img->width, img->height, img->xhot, img->yhot, opaque);
    XFree(img);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool cursor = argc == 2 && std::strcmp(argv[1], "cursor") == 0;
    if (!close && !cursor) {
        std::fprintf(stderr, "usage: sdl_test_desktop close <window id> | cursor\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "sdl_test_desktop: cannot open the display\n");
        return 1;
    }
    const int rc = close ? close_window(d, argv[2]) : print_cursor(d);
    XCloseDisplay(d);
    return rc;
}
