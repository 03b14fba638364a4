#pragma once
// Xlib, opened with SDL rather than linked, for the display's questions to the X
// server behind SDL (see sdl_library.h). Only the files that speak X include this: its
// headers define macros (None, Bool, Status...) that must not reach the rest of the
// display.

#include "diridodur/platform/display/sdl/sdl_library.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Every Xlib function the display calls; a new call is added here.
#define DIRIDODUR_X11_CALLS(X) \
    X(XCloseDisplay) \
    X(XFlush) \
    X(XFree) \
    X(XGetImage) \
    X(XGetTransientForHint) \
    X(XGetWindowAttributes) \
    X(XGetWindowProperty) \
    X(XIconifyWindow) \
    X(XInternAtom) \
    X(XOpenDisplay) \
    X(XQueryPointer) \
    X(XQueryTree) \
    X(XResourceManagerString) \
    X(XSendEvent) \
    X(XSetErrorHandler) \
    X(XSetIOErrorHandler) \
    X(XSetInputFocus) \
    X(XSetTransientForHint) \
    X(XSync) \
    X(XUnmapWindow) \
    X(XWithdrawWindow) \
    X(XkbGetState) \

namespace diridodur::platform::sdl {

struct X11Library {
    void* handle = nullptr;
    // SDL's way to its X connection, declared with the X headers.
    decltype(&::SDL_GetWindowWMInfo) SDL_GetWindowWMInfo = nullptr;
#define DIRIDODUR_X11_FIELD(name) decltype(&::name) name = nullptr;
    DIRIDODUR_X11_CALLS(DIRIDODUR_X11_FIELD)
#undef DIRIDODUR_X11_FIELD
};
extern X11Library x11_library;

// Loads Xlib once, after SDL; false when it is missing or lacks a call, and then the
// display answers its X questions as it does off X11.
bool open_x11_library();

}  // namespace diridodur::platform::sdl

// The loader itself names the table's fields, so it asks for the list without these.
#ifndef DIRIDODUR_X11_LIBRARY_LOADER
#define SDL_GetWindowWMInfo ::diridodur::platform::sdl::x11_library.SDL_GetWindowWMInfo
#define XCloseDisplay ::diridodur::platform::sdl::x11_library.XCloseDisplay
#define XFlush ::diridodur::platform::sdl::x11_library.XFlush
#define XFree ::diridodur::platform::sdl::x11_library.XFree
#define XGetImage ::diridodur::platform::sdl::x11_library.XGetImage
#define XGetTransientForHint ::diridodur::platform::sdl::x11_library.XGetTransientForHint
#define XGetWindowAttributes ::diridodur::platform::sdl::x11_library.XGetWindowAttributes
#define XGetWindowProperty ::diridodur::platform::sdl::x11_library.XGetWindowProperty
#define XIconifyWindow ::diridodur::platform::sdl::x11_library.XIconifyWindow
#define XInternAtom ::diridodur::platform::sdl::x11_library.XInternAtom
#define XOpenDisplay ::diridodur::platform::sdl::x11_library.XOpenDisplay
#define XQueryPointer ::diridodur::platform::sdl::x11_library.XQueryPointer
#define XQueryTree ::diridodur::platform::sdl::x11_library.XQueryTree
#define XResourceManagerString ::diridodur::platform::sdl::x11_library.XResourceManagerString
#define XSendEvent ::diridodur::platform::sdl::x11_library.XSendEvent
#define XSetErrorHandler ::diridodur::platform::sdl::x11_library.XSetErrorHandler
#define XSetIOErrorHandler ::diridodur::platform::sdl::x11_library.XSetIOErrorHandler
#define XSetInputFocus ::diridodur::platform::sdl::x11_library.XSetInputFocus
#define XSetTransientForHint ::diridodur::platform::sdl::x11_library.XSetTransientForHint
#define XSync ::diridodur::platform::sdl::x11_library.XSync
#define XUnmapWindow ::diridodur::platform::sdl::x11_library.XUnmapWindow
#define XWithdrawWindow ::diridodur::platform::sdl::x11_library.XWithdrawWindow
#define XkbGetState ::diridodur::platform::sdl::x11_library.XkbGetState
#endif
