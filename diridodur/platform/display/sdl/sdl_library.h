#pragma once
// SDL is opened when the X11 display starts, not linked: a program on a Wayland
// desktop then never loads it, nor the fifty-odd libraries it brings, which were most
// of such a program's start-up. The display's files include this header instead of
// <SDL.h> and call SDL by its own names, which the definitions below route through the
// table that open_sdl_library fills.

#include <SDL.h>

#include <string>

// Every SDL function the display calls; a new call is added here (a call missing from
// the list fails to link, naming it).
#define DIRIDODUR_SDL_CALLS(X) \
    X(SDL_ConvertPixels) \
    X(SDL_CreateColorCursor) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateSystemCursor) \
    X(SDL_CreateWindow) \
    X(SDL_Delay) \
    X(SDL_DestroyWindow) \
    X(SDL_EventState) \
    X(SDL_FillRect) \
    X(SDL_FreeCursor) \
    X(SDL_FreeSurface) \
    X(SDL_free) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetCursor) \
    X(SDL_GetDesktopDisplayMode) \
    X(SDL_GetDisplayBounds) \
    X(SDL_GetDisplayMode) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetError) \
    X(SDL_GetGlobalMouseState) \
    X(SDL_GetModState) \
    X(SDL_GetMouseState) \
    X(SDL_GetTicks64) \
    X(SDL_GetWindowFlags) \
    X(SDL_GetWindowFromID) \
    X(SDL_GetWindowSurface) \
    X(SDL_HideWindow) \
    X(SDL_Init) \
    X(SDL_LockSurface) \
    X(SDL_PollEvent) \
    X(SDL_PushEvent) \
    X(SDL_RegisterEvents) \
    X(SDL_SetClipboardText) \
    X(SDL_SetCursor) \
    X(SDL_SetEventFilter) \
    X(SDL_SetHint) \
    X(SDL_SetWindowFullscreen) \
    X(SDL_SetWindowInputFocus) \
    X(SDL_SetWindowPosition) \
    X(SDL_SetWindowResizable) \
    X(SDL_SetWindowSize) \
    X(SDL_SetWindowTitle) \
    X(SDL_ShowMessageBox) \
    X(SDL_ShowWindow) \
    X(SDL_StopTextInput) \
    X(SDL_UnlockSurface) \
    X(SDL_UpdateWindowSurface) \
    X(SDL_UpdateWindowSurfaceRects) \
    X(SDL_WaitEvent) \
    X(SDL_WaitEventTimeout) \
    X(SDL_WarpMouseGlobal) \

namespace diridodur::platform::sdl {

struct SdlLibrary {
    void* handle = nullptr;
#define DIRIDODUR_SDL_FIELD(name) decltype(&::name) name = nullptr;
    DIRIDODUR_SDL_CALLS(DIRIDODUR_SDL_FIELD)
#undef DIRIDODUR_SDL_FIELD
};
extern SdlLibrary sdl_library;

// Loads SDL once; false, with the reason in `why`, when it is missing or lacks a call.
// Nothing of SDL may be called before this is true.
bool open_sdl_library(std::string& why);

}  // namespace diridodur::platform::sdl

// The loader itself names the table's fields, so it asks for the list without these.
#ifndef DIRIDODUR_SDL_LIBRARY_LOADER
#define SDL_ConvertPixels ::diridodur::platform::sdl::sdl_library.SDL_ConvertPixels
#define SDL_CreateColorCursor ::diridodur::platform::sdl::sdl_library.SDL_CreateColorCursor
#define SDL_CreateRGBSurfaceWithFormatFrom ::diridodur::platform::sdl::sdl_library.SDL_CreateRGBSurfaceWithFormatFrom
#define SDL_CreateSystemCursor ::diridodur::platform::sdl::sdl_library.SDL_CreateSystemCursor
#define SDL_CreateWindow ::diridodur::platform::sdl::sdl_library.SDL_CreateWindow
#define SDL_Delay ::diridodur::platform::sdl::sdl_library.SDL_Delay
#define SDL_DestroyWindow ::diridodur::platform::sdl::sdl_library.SDL_DestroyWindow
#define SDL_EventState ::diridodur::platform::sdl::sdl_library.SDL_EventState
#define SDL_FillRect ::diridodur::platform::sdl::sdl_library.SDL_FillRect
#define SDL_FreeCursor ::diridodur::platform::sdl::sdl_library.SDL_FreeCursor
#define SDL_FreeSurface ::diridodur::platform::sdl::sdl_library.SDL_FreeSurface
#define SDL_free ::diridodur::platform::sdl::sdl_library.SDL_free
#define SDL_GetCurrentVideoDriver ::diridodur::platform::sdl::sdl_library.SDL_GetCurrentVideoDriver
#define SDL_GetCursor ::diridodur::platform::sdl::sdl_library.SDL_GetCursor
#define SDL_GetDesktopDisplayMode ::diridodur::platform::sdl::sdl_library.SDL_GetDesktopDisplayMode
#define SDL_GetDisplayBounds ::diridodur::platform::sdl::sdl_library.SDL_GetDisplayBounds
#define SDL_GetDisplayMode ::diridodur::platform::sdl::sdl_library.SDL_GetDisplayMode
#define SDL_GetDisplayUsableBounds ::diridodur::platform::sdl::sdl_library.SDL_GetDisplayUsableBounds
#define SDL_GetError ::diridodur::platform::sdl::sdl_library.SDL_GetError
#define SDL_GetGlobalMouseState ::diridodur::platform::sdl::sdl_library.SDL_GetGlobalMouseState
#define SDL_GetModState ::diridodur::platform::sdl::sdl_library.SDL_GetModState
#define SDL_GetMouseState ::diridodur::platform::sdl::sdl_library.SDL_GetMouseState
#define SDL_GetTicks64 ::diridodur::platform::sdl::sdl_library.SDL_GetTicks64
#define SDL_GetWindowFlags ::diridodur::platform::sdl::sdl_library.SDL_GetWindowFlags
#define SDL_GetWindowFromID ::diridodur::platform::sdl::sdl_library.SDL_GetWindowFromID
#define SDL_GetWindowSurface ::diridodur::platform::sdl::sdl_library.SDL_GetWindowSurface
#define SDL_HideWindow ::diridodur::platform::sdl::sdl_library.SDL_HideWindow
#define SDL_Init ::diridodur::platform::sdl::sdl_library.SDL_Init
#define SDL_LockSurface ::diridodur::platform::sdl::sdl_library.SDL_LockSurface
#define SDL_PollEvent ::diridodur::platform::sdl::sdl_library.SDL_PollEvent
#define SDL_PushEvent ::diridodur::platform::sdl::sdl_library.SDL_PushEvent
#define SDL_RegisterEvents ::diridodur::platform::sdl::sdl_library.SDL_RegisterEvents
#define SDL_SetClipboardText ::diridodur::platform::sdl::sdl_library.SDL_SetClipboardText
#define SDL_SetCursor ::diridodur::platform::sdl::sdl_library.SDL_SetCursor
#define SDL_SetEventFilter ::diridodur::platform::sdl::sdl_library.SDL_SetEventFilter
#define SDL_SetHint ::diridodur::platform::sdl::sdl_library.SDL_SetHint
#define SDL_SetWindowFullscreen ::diridodur::platform::sdl::sdl_library.SDL_SetWindowFullscreen
#define SDL_SetWindowInputFocus ::diridodur::platform::sdl::sdl_library.SDL_SetWindowInputFocus
#define SDL_SetWindowPosition ::diridodur::platform::sdl::sdl_library.SDL_SetWindowPosition
#define SDL_SetWindowResizable ::diridodur::platform::sdl::sdl_library.SDL_SetWindowResizable
#define SDL_SetWindowSize ::diridodur::platform::sdl::sdl_library.SDL_SetWindowSize
#define SDL_SetWindowTitle ::diridodur::platform::sdl::sdl_library.SDL_SetWindowTitle
#define SDL_ShowMessageBox ::diridodur::platform::sdl::sdl_library.SDL_ShowMessageBox
#define SDL_ShowWindow ::diridodur::platform::sdl::sdl_library.SDL_ShowWindow
#define SDL_StopTextInput ::diridodur::platform::sdl::sdl_library.SDL_StopTextInput
#define SDL_UnlockSurface ::diridodur::platform::sdl::sdl_library.SDL_UnlockSurface
#define SDL_UpdateWindowSurface ::diridodur::platform::sdl::sdl_library.SDL_UpdateWindowSurface
#define SDL_UpdateWindowSurfaceRects ::diridodur::platform::sdl::sdl_library.SDL_UpdateWindowSurfaceRects
#define SDL_WaitEvent ::diridodur::platform::sdl::sdl_library.SDL_WaitEvent
#define SDL_WaitEventTimeout ::diridodur::platform::sdl::sdl_library.SDL_WaitEventTimeout
#define SDL_WarpMouseGlobal ::diridodur::platform::sdl::sdl_library.SDL_WarpMouseGlobal
#endif
