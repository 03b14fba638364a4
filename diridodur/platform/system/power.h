#pragma once
// Ending the computer's run: shutting it down or restarting it.

#include <cstdint>

namespace diridodur::platform {

inline constexpr std::uint32_t EWX_SHUTDOWN = 1;
inline constexpr std::uint32_t EWX_REBOOT = 2;
inline constexpr std::uint32_t EWX_FORCE = 4;

// Hands the request to the backend: the desktop asks the login manager, the headless
// display only records it. With no backend nothing happens. No answer: a refusal
// passes silently.
void exit_windows_ex(std::uint32_t flags, std::uint32_t reason);

}  // namespace diridodur::platform
