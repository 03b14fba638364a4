#pragma once
// The open-file chooser: the user picks an existing file, whose full path is written
// into a buffer the caller owns, with an error code when the chooser itself failed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "diridodur/platform/handles.h"

namespace diridodur::platform {

// Error codes of the chooser (0: none, after a choice or a cancel).
inline constexpr std::uint32_t CDERR_STRUCTSIZE = 0x1;
inline constexpr std::uint32_t CDERR_INITIALIZATION = 0x2;
inline constexpr std::uint32_t CDERR_MEMALLOCFAILURE = 0x9;
inline constexpr std::uint32_t CDERR_MEMLOCKFAILURE = 0xA;
inline constexpr std::uint32_t FNERR_INVALIDFILENAME = 0x3002;
inline constexpr std::uint32_t FNERR_BUFFERTOOSMALL = 0x3003;

// Shows a modal chooser with the given title, starting in the current directory and
// listing all files. True when a file was chosen: its path, zero-terminated, is then
// in `buffer`. False on cancel (error 0) or failure (error set); a path that does not
// fit the buffer with its terminator is a failure with FNERR_BUFFERTOOSMALL; a name
// the library's code page cannot hold is refused with a message box and
// FNERR_INVALIDFILENAME. The buffer is left as it was whenever the answer is false.
bool open_file_chooser(Hwnd owner, const std::string& title, char* buffer, std::size_t buffer_size,
                       std::uint32_t& error);

}  // namespace diridodur::platform
