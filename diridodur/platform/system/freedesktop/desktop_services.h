#pragma once
// What a freedesktop desktop does for a program through programs of its own, for the
// POSIX system services (system_services.h). Tests never reach them.

#include <cstdint>
#include <string>

#include "diridodur/platform/system/file_request.h"
#include "diridodur/platform/text/font.h"

namespace diridodur::platform::freedesktop {

// The desktop's file chooser (zenity); false with error 0 when the user cancelled.
bool choose_file(const FileRequest& request, std::string& path, std::uint32_t& error);

// The desktop's font chooser (yad); false, and `lf` unchanged, on cancel or when the
// desktop has none.
bool choose_font(LogFont& lf);

// Asks the login manager to power off or reboot (EWX_* flags).
void exit_windows(std::uint32_t flags);

}  // namespace diridodur::platform::freedesktop
