#pragma once
// Time, message boxes, the font dialog, the screen and the current directory.

#include <cstdint>
#include <string>

#include "diridodur/platform/text/font.h"
#include "diridodur/platform/handles.h"

namespace diridodur::platform {

inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr std::uint32_t MB_ICONHAND = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x40;
inline constexpr std::uint32_t MB_SYSTEMMODAL = 0x1000;
inline constexpr std::uint32_t MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CLEANBOOT = 67;
inline constexpr int SM_SLOWMACHINE = 73;

// Shows a message box and answers the button's id.
int message_box(Hwnd owner, const std::string& text, const std::string& caption, std::uint32_t style);

// Lets the user pick a font; false (and `lf` unchanged) when cancelled.
bool choose_font(LogFont& lf);

std::int32_t get_system_metrics(int index);

void sleep_ms(std::uint32_t ms);
// Milliseconds since the program started (virtual under the headless backend).
std::uint64_t tick_count();

struct LocalTime {
    int year = 0, month = 0, day_of_week = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
};
LocalTime local_time();

// The working directory as library text, without a trailing separator (except for
// "/"); "." when its name cannot be read or does not fit the library's code page.
std::string current_directory();
bool set_current_directory(const std::string& path);

// True for a path that names the same file from any working folder: "/..." on POSIX
// systems; on Windows also "\...", "C:\..." and "C:/...".
bool is_absolute_path(const std::string& path);

// A path as the file system takes it: backslashes become the platform separator and
// the library's text becomes the desktop's.
std::string native_path(const std::string& path);

}  // namespace diridodur::platform
