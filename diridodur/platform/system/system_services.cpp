/*
 * Keeps one process-wide table of function pointers that the platform calls without null checks.
 * That works because the constructor sets every entry to a do-nothing function, and installing a
 * table replaces its null entries with those same functions.
 */
#include "diridodur/platform/system/system_services.h"

namespace diridodur::platform {
namespace {

void no_program_record(const std::vector<std::string>&, std::int32_t, std::int32_t) {}
void no_power_request(std::uint32_t) {}
bool no_console() { return false; }
bool no_file_chooser(const FileRequest&, std::string&, std::uint32_t& error) {
    // Zero beside a false result reads as a cancelled chooser, and overwrites whatever the caller
    // had there.
    error = 0;
    return false;
}
bool no_font_chooser(LogFont&) { return false; }

struct SystemServicesState {
    SystemServices current;
};
SystemServicesState state;

template <typename F>
void fill(F& entry, F fallback) {
    if (!entry) entry = fallback;
}

}  // namespace

SystemServices::SystemServices()
    : program_started(no_program_record),
      exit_windows(no_power_request),
      free_console(no_console),
      choose_file(no_file_chooser),
      choose_font(no_font_chooser) {}

void set_system_services(const SystemServices& s) {
    const SystemServices defaults;
    // The gaps are filled in a copy, so the shared table is assigned only once it is complete.
    SystemServices c = s;
    fill(c.program_started, defaults.program_started);
    fill(c.exit_windows, defaults.exit_windows);
    fill(c.free_console, defaults.free_console);
    fill(c.choose_file, defaults.choose_file);
    fill(c.choose_font, defaults.choose_font);
    state.current = c;
}

// The reference is to the live table: a later set_system_services changes what it shows.
const SystemServices& system_services() { return state.current; }

}  // namespace diridodur::platform
