#pragma once
// What the files of the Wayland display share among themselves: the connection and
// the globals it found, the toplevel of each library window, and the seat's input.

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <string>

#include "diridodur/platform/codecs/cursor_file.h"
#include "diridodur/platform/raster/changed_rows.h"
#include "diridodur/platform/handles.h"
#include "diridodur/platform/window/window.h"

struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_decoration_manager_v1;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct wl_cursor_theme;

namespace diridodur::platform::wayland {

// One shared-memory buffer of a window: the compositor may read it until it releases
// it, so each window has two and draws into the one it holds.
struct ShmBuffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    std::int32_t width = 0, height = 0;  // in buffer pixels (the library's times the scale)
    bool busy = false;                   // attached and not yet released
    Hwnd window = 0;                     // the window it shows; 0: a pointer image
    // Rows of the library's framebuffer this buffer does not hold yet: those drawn while
    // the other buffer was on screen (all of them in a new buffer).
    ChangedRows stale{};
};

struct Toplevel {
    wl_surface* surface = nullptr;
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    std::array<ShmBuffer, 2> buffers{};
    bool configured = false;  // the compositor sent the first configure: we may attach
    wl_callback* frame = nullptr;  // a frame callback is out: the next present waits for it
    // Rows to show that are not on screen yet (waiting for the configure, a frame
    // callback or a buffer).
    ChangedRows pending{};
};

struct WaylandState {
    wl_display* display = nullptr;
    // What the windows' drawing waits for (configures, frame callbacks, buffer
    // releases) arrives on a queue of its own, which a sleeping program still serves:
    // its frames go out when the compositor is ready, while input waits for the program.
    wl_event_queue* drawing = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    wl_data_device_manager* data_device_manager = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;

    std::array<Toplevel, MAX_WINDOWS + 1> windows{};  // by window handle, slot 0 unused

    // The output, in its own pixels, and its whole-number scale (its pixels per unit of
    // the compositor's surface coordinates).
    std::int32_t output_width = 0, output_height = 0;
    std::int32_t scale = 1;
    // The library's scale N: each library pixel is an N x N block of output pixels (the
    // output's scale unless DIRIDODUR_SCALE says otherwise).
    std::int32_t pixels = 1;

    // Input.
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    Hwnd pointer_window = 0;   // the window the pointer is over, 0 outside ours
    std::int32_t pointer_x = 0, pointer_y = 0;  // where in it (its client coordinates)
    Hwnd keyboard_window = 0;  // the window with the keyboard
    std::uint32_t pointer_enter_serial = 0;
    std::uint32_t last_input_serial = 0;  // of the last key or button: the clipboard needs one
    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* xkb_state_now = nullptr;
    // The compositor's keymap as it sent it, compiled when the keyboard is first used:
    // compiling takes longer than drawing the first frame.
    const char* keymap_text = nullptr;
    std::size_t keymap_size = 0;
    std::int32_t repeat_rate = 25, repeat_delay_ms = 600;  // the compositor's, once told
    std::uint32_t repeat_key = 0;                           // evdev code being repeated, 0: none
    std::uint64_t repeat_next_ms = 0;
    // Left (bit 0) and right (bit 1) key of Shift, Ctrl and Alt.
    std::array<std::uint8_t, 3> modifier_sides{};

    // Pointer shapes.
    wl_surface* cursor_surface = nullptr;
    wl_cursor_theme* cursor_theme = nullptr;
    ShmBuffer cursor_buffer{};
    const CursorImage* cursor_image = nullptr;  // nullptr: none shown over our windows
    bool cursor_arrow = true;

    // The clipboard's offer, while it is ours.
    wl_data_device* data_device = nullptr;
    wl_data_source* clipboard_source = nullptr;
    std::string clipboard_text;  // UTF-8

    bool input_reported = false;  // an event of this dispatch became user input
    // A dialog of another program is up: input to our windows is dropped, but for keys
    // and buttons let go, which are let go for the program too.
    bool beside_dialog = false;
    bool end_requested = false;
};

WaylandState& state();

// Connection: true when a compositor with what we need (compositor, shm, xdg_wm_base)
// answered; `why` says what is missing otherwise.
bool connect_display(std::string& why);
// Reads and dispatches what the compositor sent, waiting up to `timeout_ms` (-1: no
// limit, 0: not at all) for something to arrive. False when the connection is gone.
bool dispatch_events(int timeout_ms);
// The same for the drawing queue alone, for a program that sleeps.
bool dispatch_drawing(int timeout_ms);
// The connection was lost: one line on stderr and the program ends with 0.
[[noreturn]] void connection_lost();

// A length in the library's pixels in the compositor's surface coordinates, and back.
std::int32_t to_surface(std::int64_t v);
std::int32_t to_library(std::int64_t v);

// Shared memory: a buffer of w x h XRGB pixels; false when the system refused one.
bool make_shm_buffer(ShmBuffer& b, std::int32_t w, std::int32_t h, std::uint32_t format);
// (The whole of a new buffer is stale: the caller marks it.)
void free_shm_buffer(ShmBuffer& b);

// Toplevels.
Hwnd hwnd_of_surface(const wl_surface* surface);
void create_toplevel(Hwnd hwnd);
void destroy_toplevel(Hwnd hwnd);
void set_toplevel_title(Hwnd hwnd);
// Asks the compositor for full screen (its bounds lifted) or the window as before.
void set_toplevel_full_screen(Hwnd hwnd, bool on);
// The fixed size's bounds again after the window was resized back from full screen.
void fix_toplevel_bounds(Hwnd hwnd);
// Puts the window's pending rows on screen once the compositor is ready for a frame.
void present_toplevel(Hwnd hwnd);

// Input from the seat: its pointer and keyboard as it gains them.
void watch_seat(wl_seat* seat);
// Key repeat: reports the held key again when its time has come; the time until the
// next repeat in ms (-1 when no key repeats).
int repeat_keys();

// Pointer shapes on the cursor surface.
void show_cursor(const CursorImage* image, bool arrow);
void apply_cursor();

// The clipboard.
bool set_clipboard_text(const std::string& text);

// Files dropped on our windows, offered through the seat's data device.
void watch_drops(wl_data_device* device);

}  // namespace diridodur::platform::wayland
