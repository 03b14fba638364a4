#include "diridodur/platform/system.h"

#include <unistd.h>

#include <climits>
#include <ctime>
#include <vector>

#include "diridodur/platform/backend.h"
#include "diridodur/platform/desktop_text.h"
#include "diridodur/platform/input_state.h"
#include "diridodur/platform/machine_facts.h"

namespace platform {

int message_box(Hwnd, const std::string& text, const std::string& caption, std::uint32_t style) {
    return backend().message_box(to_desktop_text(text), to_desktop_text(caption), style);
}

bool choose_font(LogFont& lf) { return backend().choose_font(lf); }

std::int32_t get_system_metrics(int index) {
    std::int32_t w = 0, h = 0;
    backend().screen_size(w, h);
    switch (index) {
        case SM_CXSCREEN: return w;
        case SM_CYSCREEN: return h;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CLEANBOOT: return clean_boot();
        case SM_SLOWMACHINE: return slow_machine();
        default: return 0;
    }
}

void sleep_ms(std::uint32_t ms) {
    forget_pointer_query();  // the pointer may move while we sleep
    backend().sleep_ms(ms);
}

std::uint64_t tick_count() { return backend().now_ms(); }

LocalTime local_time() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_wday, t.tm_mday,
                     t.tm_hour,        t.tm_min,    t.tm_sec,  static_cast<int>(ts.tv_nsec / 1000000)};
}

std::string current_directory() {
    std::vector<char> buf(PATH_MAX + 1);
    std::string library;
    // A folder whose name cannot be read (removed, or above it a folder we may not
    // read) or that the library's texts cannot hold: "." names the same folder, and
    // paths made from it reach the same files.
    if (!getcwd(buf.data(), buf.size()) || !from_desktop_text(buf.data(), library)) return ".";
    return library;
}

bool set_current_directory(const std::string& path) { return chdir(native_path(path).c_str()) == 0; }

std::string native_path(const std::string& path) {
    std::string p = path;
    for (char& ch : p)
        if (ch == '\\') ch = '/';
    return to_desktop_text(p);
}

}  // namespace platform
