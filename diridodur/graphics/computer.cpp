/*
 * Passes each request to the platform layer: machine facts come from system metrics, power
 * requests carry the force flag, and a failed console release is reported in a box.
 */
#include "diridodur/graphics/computer.h"

#include "diridodur/platform/system/power.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/system/terminal.h"

namespace diridodur {

std::int32_t is_slow_machine() { return platform::get_system_metrics(platform::SM_SLOWMACHINE); }

std::int32_t clean_boot_mode() { return platform::get_system_metrics(platform::SM_CLEANBOOT); }

void shut_down_computer() { platform::exit_windows_ex(platform::EWX_SHUTDOWN | platform::EWX_FORCE, 0); }

void restart_computer() { platform::exit_windows_ex(platform::EWX_REBOOT | platform::EWX_FORCE, 0); }

// Each failing call shows its own box; no earlier failure is remembered.
void free_console() {
    if (!platform::free_console())
        platform::message_box(0, "Could not free console !", "Orvel`s Duvizuv Ozader Error",
                              platform::MB_ICONEXCLAMATION);
}

}  // namespace diridodur
