#pragma once
// PNG reading and writing through libpng: window dumps and reference images, and
// PNG images embedded in cursor files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "diridodur/platform/raster/bitmap.h"

namespace diridodur::platform {

// Writes the bitmap as an 8-bit RGB PNG. False when the file cannot be written.
bool write_png(const std::string& path, const Bitmap& bmp);

// Reads a PNG of any colour type into a bitmap (alpha dropped). False on any error.
bool read_png(const std::string& path, Bitmap& out);

// Decodes PNG bytes into 0xAARRGGBB pixels, refusing images wider or taller than
// max_side. False on any error.
bool decode_png(const std::uint8_t* data, std::size_t size, std::int32_t max_side,
                std::int32_t& width, std::int32_t& height, std::vector<std::uint32_t>& argb);

// A PNG picture read a row at a time, so that one too large to hold costs a row: `start`
// hears the size before any row is decoded and may refuse it (false); it runs outside
// the decoder and may allocate. Then `row` gets every row once, top row first, as
// width colours (red in the low byte, alpha dropped, top byte 0); it runs inside the
// decoder and must neither throw nor allocate.
struct PngRowSink {
    void* context = nullptr;
    bool (*start)(void* context, std::int32_t width, std::int32_t height) = nullptr;
    void (*row)(void* context, std::int32_t y, const Color* colours) = nullptr;
};

enum class PngRead {
    read,                  // every row, and the file whole to its end
    cannot_open,           // missing, unreadable or not a plain file
    damaged,               // not a PNG, broken or cut short (rows may have been given already)
    refused,               // start said no
    too_large,             // interlaced and more than PNG_INTERLACED_PIXELS (see below), or no memory
};

// An interlaced picture's rows are only whole after its last pass, so it is decoded
// whole before its rows are given: such a picture may have at most this many pixels
// (64 MiB of colours).
inline constexpr std::uint64_t PNG_INTERLACED_PIXELS = std::uint64_t{1} << 24;

// The file, by its native name, row by row into the sink; sides up to 1,000,000 pixels.
PngRead read_png_rows(const std::filesystem::path& path, const PngRowSink& sink);

}  // namespace diridodur::platform
