#pragma once
// A message box shown by zenity, for a display that has none of its own (Wayland): the
// buttons of each box style on zenity's question, the answer read back from how it
// ended.

#include <cstdint>
#include <string>
#include <vector>

namespace diridodur::platform::freedesktop {

// zenity's arguments for a box of `style` (MB_* buttons and icon) with this text and
// caption (UTF-8): shown as written, no markup read.
std::vector<std::string> zenity_box_arguments(const std::string& text, const std::string& caption,
                                              std::uint32_t style);
// The pressed button's id (IDOK...) from zenity's exit code and output; closing the box
// gives what Escape would, or the box's one answer where Escape does nothing.
std::int32_t zenity_box_answer(std::uint32_t style, int exit_code, const std::string& output);

}  // namespace diridodur::platform::freedesktop
