#pragma once
// Message boxes driven by keyword texts, the library's about box and version text.

#include <cstdint>
#include <string>

namespace diridodur {

// Buttons "OK", "OK/CANCEL", "YES/NO", "YES/NO/CANCEL", "ABORT/RETRY/IGNORE",
// "RETRY/CANCEL"; icons "!", "?", "X", "I"; modality "SYSTEM" or "APPLICATION" (any
// case; other words add nothing). Answers "yes", "no", "ok", "retry", "cancel",
// "abort", "ignore", or "" when the box failed.
std::string message_box(const std::string& caption, const std::string& text, const std::string& buttons,
                        const std::string& icon, const std::string& modality);

void show_about();

// The version of the library's base graphics unit.
std::string unit_version();

}  // namespace diridodur
