#pragma once
// Tests make their JPEG files with the system's encoder, as the Linux tests make theirs
// with libjpeg-turbo.

#include <cstdint>
#include <vector>

namespace diridodur::platform::win32 {

// w x h pixels of 8-bit R, G, B as a JPEG of the given quality (0-100); empty on failure.
std::vector<std::uint8_t> wic_encode_jpeg(const std::uint8_t* rgb, int w, int h, int quality);

}  // namespace diridodur::platform::win32
