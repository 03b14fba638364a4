/*
 * Keeps a fixed table of pointer shapes in which a handle is the slot's index: 0 is no shape, 1
 * the arrow, 2 to MAX_CURSORS the files. Loading fills slots, set_cursor passes the chosen one's
 * image to the backend, and only reset_cursors empties them.
 */
#include "diridodur/platform/window/cursor.h"

#include <array>

#include "diridodur/platform/display/backend.h"
#include "diridodur/platform/codecs/cursor_file.h"

namespace diridodur::platform {
namespace {

inline constexpr HCursor ARROW = 1;

struct CursorSlot {
    bool used = false;
    std::string path;
    CursorImage image;
};

struct CursorState {
    std::array<CursorSlot, MAX_CURSORS + 1> slots{};  // slot 1 is the system arrow
    HCursor current = 0;
};
CursorState cs;

}  // namespace

HCursor load_arrow_cursor() { return ARROW; }

HCursor load_cursor_from_file(const std::string& path) {
    for (HCursor i = ARROW + 1; i <= MAX_CURSORS; ++i)
        if (cs.slots[i].used && cs.slots[i].path == path) return i;
    CursorImage image;
    if (!load_cursor_file(path, image)) return 0;
    for (HCursor i = ARROW + 1; i <= MAX_CURSORS; ++i)
        if (!cs.slots[i].used) {
            cs.slots[i] = CursorSlot{true, path, std::move(image)};
            return i;
        }
    return 0;
}

HCursor set_cursor(HCursor cursor) {
    HCursor previous = cs.current;
    // A handle out of range or naming an empty slot counts as 0, which shows no pointer; the range
    // tests come first to keep the index inside the array.
    if (cursor < 0 || cursor > MAX_CURSORS || (cursor > ARROW && !cs.slots[cursor].used)) cursor = 0;
    cs.current = cursor;
    if (cursor == ARROW) backend().show_cursor(nullptr, true);
    else if (cursor == 0) backend().show_cursor(nullptr, false);
    else backend().show_cursor(&cs.slots[cursor].image, false);
    return previous;
}

HCursor get_cursor() { return cs.current; }

void reset_cursors() { cs = CursorState{}; }

}  // namespace diridodur::platform
