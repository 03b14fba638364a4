#pragma once
// Typing a line of text on the surface: the text-box editor with completion from the
// text memory, the simpler line reader, waiting for one named key.

#include <cstdint>
#include <string>

namespace diridodur {

// Edits at the text position in the current text colour; Enter keeps the text,
// Escape gives `initial` back. Ends as if Escape was pressed when the window is gone.
std::string edit_text_box(const std::string& initial);
std::string read_line();
void wait_for_key(const std::string& name);
void print_at(std::int32_t x, std::int32_t y, const std::string& s);

}  // namespace diridodur
