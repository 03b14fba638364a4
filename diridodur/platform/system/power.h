#pragma once
// Ending the computer's run: shutting it down or restarting it.

#include <cstdint>

namespace diridodur::platform {

inline constexpr std::uint32_t EWX_SHUTDOWN = 1;
inline constexpr std::uint32_t EWX_REBOOT = 2;
inline constexpr std::uint32_t EWX_FORCE = 4;

// Hands the request to the system services: on the desktop the login manager (Linux)
// or the system (Windows) is asked, under the headless display it is only recorded,
// and with no services installed nothing happens. No answer: a refusal passes silently.
void exit_windows_ex(std::uint32_t flags, std::uint32_t reason);

}  // namespace diridodur::platform
