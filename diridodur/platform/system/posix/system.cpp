// The working folder, paths and the local time on POSIX systems.

#include <unistd.h>

#include <climits>
#include <ctime>
#include <vector>

#include "diridodur/platform/text/desktop_text.h"
#include "diridodur/platform/system/system.h"

namespace diridodur::platform {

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

bool is_absolute_path(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string native_path(const std::string& path) {
    std::string p = path;
    for (char& ch : p)
        if (ch == '\\') ch = '/';
    return to_desktop_text(p);
}

}  // namespace diridodur::platform
