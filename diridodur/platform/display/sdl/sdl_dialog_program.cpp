// A dialog that another program shows (the system's choosers) is made one of ours once
// its windows show: the desktop keeps it above our window and, where no window manager
// does, it gets the keyboard. Meanwhile our windows stay painted and answering.

#include "diridodur/platform/display/sdl/sdl_parts.h"

namespace diridodur::platform::sdl {
namespace {

// The dialog program being waited beside, and how far it has been made ours.
struct BesideDialog {
    std::int32_t pid = 0;
    bool tied = false;
    bool focused = false;
};
BesideDialog bd;

}  // namespace

bool wait_beside_dialog(std::int32_t pid, std::uint32_t timeout_ms) {
    if (pid != bd.pid) bd = BesideDialog{pid};
    if (!bd.tied) bd.tied = x11_tie_windows_of(pid, dialog_owner());
    if (bd.tied && !bd.focused) bd.focused = x11_focus_dialog_of(dialog_owner());
    return pump_during_dialog(timeout_ms);
}

}  // namespace diridodur::platform::sdl
