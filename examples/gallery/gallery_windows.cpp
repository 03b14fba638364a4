// The inner windows behave as a desktop's windows do. The library paints a window's
// title-bar buttons but gives them no behaviour (a click on them is a click on the
// window), so the gallery lays an invisible layer over each button and reads its VALUE;
// a window is dragged by its title bar while the left button is held. Moving a window
// moves its objects by their coordinates; an object a window covers is moved out of
// reach (far below the surface), so the pointer never finds what cannot be seen,
// unless the library already keeps it apart: the active window covers what lies under it.

#include <algorithm>
#include <array>

#include "gallery_parts.h"

namespace gallery {

using namespace diridodur;

namespace {

struct Rect {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

bool overlap(const Rect& a, const Rect& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }
bool inside(const Rect& r, std::int32_t x, std::int32_t y) { return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2; }

// Out of reach: no pointer position lies this far down.
constexpr std::int32_t PARKED = 1 << 20;

enum class Shape { NORMAL, MINIMISED, MAXIMISED, CLOSED };

struct Pane {
    const char* name;
    Rect normal;  // where the window is when not minimised or maximised; drags move it
    Shape shape = Shape::NORMAL;
};

// An object's place as created: on the desk in surface coordinates, in a window
// relative to the window's top-left corner.
struct Place {
    std::string name, window;
    Rect home;
};

constexpr std::size_t PLACES = 96;
constexpr const char* BUTTON_WORDS[] = {"MINIMISE", "MAXIMISE", "CLOSE"};

struct WindowState {
    std::array<Pane, 2> panes = {{{"FIRST", {}}, {"SECOND", {}}}};
    std::array<Place, PLACES> places;
    std::array<bool, PLACES> covered{};  // out of reach because a window covers it
    std::size_t place_count = 0;
    // The title-bar layers' VALUEs as last seen; a layer starts at "1".
    std::array<std::array<std::string, 3>, 2> button_values = {{{"1", "1", "1"}, {"1", "1", "1"}}};
    std::string active;  // the active window as last seen, "" for none
    bool button_was_down = false;
    int dragged = -1;  // the pane being dragged, -1 for none
    std::int32_t press_x = 0, press_y = 0;
    Rect drag_start;
};
WindowState ws;

Rect geometry(const std::string& name) {
    return {object_geometry(name, "X1"), object_geometry(name, "Y1"), object_geometry(name, "X2"),
            object_geometry(name, "Y2")};
}

Pane* pane_named(const std::string& name) {
    for (Pane& p : ws.panes)
        if (name == p.name) return &p;
    return nullptr;
}

std::int32_t sx(const char* piece) { return picture_info(piece, "SIZEX"); }
std::int32_t sy(const char* piece) { return picture_info(piece, "SIZEY"); }

// Where the frame painter puts the title bar's pieces, from the skin's picture sizes.
struct TitleBar {
    Rect drag;  // the title part, left of the buttons
    std::array<Rect, 3> buttons;  // minimise, maximise, close
};
TitleBar title_bar(const std::string& window, const Rect& r) {
    const bool active = window_active(window);
    const char* ul = active ? "upleft" : "up2left";
    const char* title = active ? "upmiddle" : "up2middle";
    const char* end = active ? "uptransection" : "up2transection";
    const std::int32_t tile = std::max(sx("upmiddle2"), 1);
    const std::int32_t button_tiles = (sx("btnminimize") + sx("btnmaximize") + sx("btnexit")) / tile + 3;
    const std::int32_t room = (r.x2 - r.x1) - sx(ul) - sx(end) - sx("upright") - button_tiles * tile;
    const std::int32_t title_tiles = room / std::max(sx(title), 1);
    std::int32_t bx = r.x1 + sx(ul) + title_tiles * sx(title) + sx(end) + 2;
    TitleBar t;
    t.drag = {r.x1, r.y1, bx - 3, r.y1 + sy(title) - 1};
    const char* pictures[] = {"btnminimize", "btnmaximize", "btnexit"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t y = r.y1 + (sy("upmiddle2") - sy(pictures[i])) / 2;
        t.buttons[i] = {bx, y, bx + sx(pictures[i]) - 1, y + sy(pictures[i]) - 1};
        bx += 2 + sx(pictures[i]);
    }
    return t;
}

std::string button_name(const std::string& window, std::size_t i) { return window + "_" + BUTTON_WORDS[i]; }

// The window's rectangle as its shape has it; a closed one has none.
Rect shown_rect(const Pane& p) {
    switch (p.shape) {
        case Shape::MAXIMISED: return {0, 0, SCREEN_W - 1, DESK_BOTTOM};
        case Shape::MINIMISED:  // the title bar and the frame's bottom edge
            return {p.normal.x1, p.normal.y1, p.normal.x2, p.normal.y1 + sy("upright") + sy("downright")};
        default: return p.normal;
    }
}

bool shows_objects(const Pane& p) { return p.shape == Shape::NORMAL || p.shape == Shape::MAXIMISED; }

void move_to(const std::string& name, Rect r, bool reachable) {
    if (!reachable) {
        r.y1 += PARKED;
        r.y2 += PARKED;
    }
    const Rect now = geometry(name);
    if (now.x1 != r.x1) set_object_property(name, "X1", "", r.x1);
    if (now.x2 != r.x2) set_object_property(name, "X2", "", r.x2);
    if (now.y1 != r.y1) set_object_property(name, "Y1", "", r.y1);
    if (now.y2 != r.y2) set_object_property(name, "Y2", "", r.y2);
}

// Keeps a window wholly on the desk.
Rect kept_on_desk(Rect r) {
    const std::int32_t w = r.x2 - r.x1, h = r.y2 - r.y1;
    r.x1 = std::clamp(r.x1, 0, SCREEN_W - 1 - w);
    r.y1 = std::clamp(r.y1, 0, DESK_BOTTOM - h);
    return {r.x1, r.y1, r.x1 + w, r.y1 + h};
}

int pane_index(const std::string& name) {
    for (std::size_t i = 0; i < ws.panes.size(); ++i)
        if (name == ws.panes[i].name) return static_cast<int>(i);
    return -1;
}

void press_title_button(Pane& p, std::size_t button) {
    switch (button) {
        case 0: p.shape = p.shape == Shape::MINIMISED ? Shape::NORMAL : Shape::MINIMISED; break;
        case 1: p.shape = p.shape == Shape::MAXIMISED ? Shape::NORMAL : Shape::MAXIMISED; break;
        default: p.shape = Shape::CLOSED; break;
    }
}

// The title-bar layers clicked since the last look: each click turns a VALUE.
bool take_title_buttons() {
    bool changed = false;
    for (std::size_t w = 0; w < ws.panes.size(); ++w)
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string value = object_value(button_name(ws.panes[w].name, i));
            if (value == ws.button_values[w][i]) continue;
            ws.button_values[w][i] = value;
            press_title_button(ws.panes[w], i);
            changed = true;
        }
    return changed;
}

// The topmost shown window whose title part (not its buttons) is at (x, y).
int title_under(std::int32_t x, std::int32_t y) {
    const Stacking s = stacking();
    for (const std::string& name : {s.upper, s.lower}) {
        const Pane& p = *pane_named(name);
        if (p.shape == Shape::CLOSED) continue;
        const Rect r = shown_rect(p);
        if (inside(r, x, y)) return inside(title_bar(name, r).drag, x, y) ? pane_index(name) : -1;
    }
    return -1;
}

// A press on a title bar drags the window while the button is held. The press is seen
// by looking at the button, as a drag lasts far longer than one pass.
bool follow_drag() {
    const bool down = key_down(1) != 0;  // the left button's virtual-key code
    const bool pressed_now = down && !ws.button_was_down;
    ws.button_was_down = down;
    if (!down) {
        ws.dragged = -1;
        return false;
    }
    const std::int32_t x = pointer_x(), y = pointer_y();
    if (pressed_now) {
        // A maximised window stays where it is.
        ws.dragged = title_under(x, y);
        const Pane* p = ws.dragged >= 0 ? &ws.panes[static_cast<std::size_t>(ws.dragged)] : nullptr;
        if (p && p->shape == Shape::MAXIMISED) ws.dragged = -1;
        if (ws.dragged >= 0) ws.drag_start = p->normal;
        ws.press_x = x;
        ws.press_y = y;
        return false;
    }
    if (ws.dragged < 0) return false;
    Pane& p = ws.panes[static_cast<std::size_t>(ws.dragged)];
    const Rect s = ws.drag_start;
    const Rect moved = kept_on_desk(
        {s.x1 + x - ws.press_x, s.y1 + y - ws.press_y, s.x2 + x - ws.press_x, s.y2 + y - ws.press_y});
    if (moved.x1 == p.normal.x1 && moved.y1 == p.normal.y1) return false;
    p.normal = moved;
    return true;
}

}  // namespace

Stacking stacking() {
    // The active window (the one clicked last) on top; before any click, the second.
    return window_active("FIRST") ? Stacking{"SECOND", "FIRST"} : Stacking{"FIRST", "SECOND"};
}

bool window_shown(const std::string& window) {
    const Pane* p = pane_named(window);
    return p && p->shape != Shape::CLOSED;
}

void note_place(const std::string& name, const std::string& window) {
    if (ws.place_count == PLACES) return;
    Place& place = ws.places[ws.place_count++];
    place.name = name;
    place.window = window;
    place.home = geometry(name);
    if (Pane* p = pane_named(name)) p->normal = place.home;
    if (const Pane* owner = pane_named(window)) {
        place.home.x1 -= owner->normal.x1;
        place.home.x2 -= owner->normal.x1;
        place.home.y1 -= owner->normal.y1;
        place.home.y2 -= owner->normal.y1;
    }
}

void make_title_bar_buttons(const std::string& window) {
    const TitleBar t = title_bar(window, geometry(window));
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect& b = t.buttons[i];
        create_object(button_name(window, i), "layer", "1", window, "", "", b.x1, b.y1, b.x2, b.y2);
    }
}

void reset_windows() { ws = WindowState{}; }

void place_objects() {
    const Stacking s = stacking();
    const Pane& lower = *pane_named(s.lower);
    const Pane& upper = *pane_named(s.upper);
    // What covers an object: the upper window covers the lower one's objects, and
    // both cover the desk's. Where the upper window is the library's active one, the
    // library itself finds it over what it covers, so an object it covers in part still
    // reacts beside it.
    auto covered = [&](const Rect& r, const std::string& window) {
        const bool by_upper =
            upper.shape != Shape::CLOSED && !window_active(upper.name) && overlap(r, shown_rect(upper));
        if (window == s.upper) return false;
        if (window == s.lower) return by_upper;
        return by_upper || (lower.shape != Shape::CLOSED && overlap(r, shown_rect(lower)));
    };
    for (const Pane* p : {&lower, &upper}) {
        const Rect r = shown_rect(*p);
        const bool hidden = p->shape == Shape::CLOSED || (p == &lower && upper.shape == Shape::MAXIMISED);
        move_to(p->name, r, !hidden);
        const TitleBar t = title_bar(p->name, r);
        for (std::size_t i = 0; i < 3; ++i)
            move_to(button_name(p->name, i), t.buttons[i], !hidden && !covered(t.buttons[i], p->name));
    }
    for (std::size_t i = 0; i < ws.place_count; ++i) {
        const Place& place = ws.places[i];
        const Pane* owner = pane_named(place.window);
        if (pane_named(place.name)) continue;  // the windows themselves, above
        Rect r = place.home;
        if (owner) {
            const Rect w = shown_rect(*owner);
            r = {r.x1 + w.x1, r.y1 + w.y1, r.x2 + w.x1, r.y2 + w.y1};
        }
        const bool shown = !owner || shows_objects(*owner);
        ws.covered[i] = shown && (covered(r, place.window) || (owner == &lower && upper.shape == Shape::MAXIMISED));
        move_to(place.name, r, shown && !ws.covered[i]);
    }
}

void covered_in_place(bool in_place) {
    // Only the rows change: the layer map keeps the columns.
    const std::int32_t by = in_place ? -PARKED : PARKED;
    for (std::size_t i = 0; i < ws.place_count; ++i) {
        if (!ws.covered[i]) continue;
        const std::string& name = ws.places[i].name;
        set_object_property(name, "Y1", "", object_geometry(name, "Y1") + by);
        set_object_property(name, "Y2", "", object_geometry(name, "Y2") + by);
    }
}

void open_closed_windows() {
    bool any = false;
    for (Pane& p : ws.panes)
        if (p.shape == Shape::CLOSED) {
            p.shape = Shape::NORMAL;
            any = true;
        }
    if (!any) return;
    place_objects();
    repaint_gallery();
}

void react_to_windows() {
    // A window the library activated was painted on top by it, frame and objects, in
    // whatever text colour was current: the gallery places and paints everything again.
    const std::string active = window_active("FIRST") ? "FIRST" : window_active("SECOND") ? "SECOND" : "";
    bool changed = active != ws.active;
    ws.active = active;
    changed |= take_title_buttons();
    changed |= follow_drag();
    if (!changed) return;
    place_objects();
    repaint_gallery();
}

}  // namespace gallery
