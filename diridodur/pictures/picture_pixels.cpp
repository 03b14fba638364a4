/*
 * Decodes a picture file into one block of colours at full size, by a separate route for each
 * kind. Each route finds the size first, has make_room check and allocate it, and only then writes
 * pixels, because the row writers do no bounds checks of their own. PNG rows arrive through
 * callbacks, BMP rows are pulled in a loop, and a JPEG is decoded whole and then turned upright.
 */
#include "diridodur/pictures/picture_pixels.h"

#include <algorithm>
#include <new>

#include "diridodur/pictures/bmp_file_internal.h"  // BMP headers and rows, read as the BMP reader reads them
#include "diridodur/pictures/jpeg_orientation.h"
#include "diridodur/pictures/jpeg_probe_internal.h"  // the frame is probed, and its memory bounded, before decoding
#include "diridodur/pictures/picture_kind_internal.h"  // the kind of file, by its extension
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/codecs/jpeg_decoder.h"
#include "diridodur/platform/codecs/png_file.h"

namespace diridodur {
namespace {

constexpr std::uint64_t MAX_PIXELS = std::uint64_t{1} << 26;  // 256 MiB of colours

// Takes the BMP opener's messages and drops them, so a failed decode shows no box.
void quiet(const std::string&) {}

// Makes room for a w x h picture; false when it is empty, too large or no memory.
bool make_room(std::int64_t w, std::int64_t h, PicturePixels& out) {
    // Sides below 1 are refused before the casts, which would turn a negative side into a huge
    // one. 8192 x 8192 is exactly the limit and passes.
    if (w < 1 || h < 1 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > MAX_PIXELS) return false;
    try {
        out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only once the memory is there; the row writers use the width as their stride.
    out.width = static_cast<std::int32_t>(w);
    out.height = static_cast<std::int32_t>(h);
    return true;
}

bool decode_jpeg_full(const std::filesystem::path& file, PicturePixels& out) {
    std::vector<std::uint8_t> bytes;
    // Not the probe's own reading: the size it answers stays that of the last probe.
    if (platform::read_whole_file(file, JPEG_MEMORY_LIMIT, bytes) != platform::WholeFile::read) return false;
    const JpegFrame frame = find_jpeg_frame(bytes.data(), bytes.size());
    if (!jpeg_frame_decodable(frame)) return false;
    const std::int32_t w = frame.width, h = frame.height;
    PicturePixels stored;
    if (!make_room(w, h, stored) ||
        platform::decode_jpeg(bytes.data(), bytes.size(), w, h, stored.pixels.data()) != platform::JpegDecode::ok)
        return false;
    const std::int32_t orientation = jpeg_orientation(bytes.data(), bytes.size());
    // Orientations that turn the picture a quarter swap its sides: 4000 x 3000 stored becomes 3000
    // x 4000. The turn needs a second block, so both pictures are in memory at once.
    const bool swap = orientation_swaps_sides(orientation);
    if (!make_room(swap ? h : w, swap ? w : h, out)) return false;
    orient_colours(stored.pixels.data(), w, h, static_cast<std::size_t>(w), orientation, out.pixels.data(),
                   static_cast<std::size_t>(out.width));
    for (Color& c : out.pixels) c &= 0x00FFFFFFu;  // the decoder's filler byte
    return true;
}

// Has to run before the first png_row, which relies on the room and width set here.
bool start_png(void* context, std::int32_t width, std::int32_t height) {
    return make_room(width, height, *static_cast<PicturePixels*>(context));
}

void png_row(void* context, std::int32_t y, const Color* colours) {
    auto* out = static_cast<PicturePixels*>(context);
    // y is widened before the multiplication, so the offset is not worked out in 32 bits.
    std::copy_n(colours, out->width, out->pixels.data() + static_cast<std::size_t>(y) * out->width);
}

bool decode_bmp_full(const std::filesystem::path& file, PicturePixels& out) {
    platform::FileReader reader;
    BmpRows rows;
    if (!open_bmp_picture(file, "", quiet, reader, rows) || !make_room(rows.width, rows.height, out)) return false;
    // One buffer for the file's bytes, reused for each row.
    std::vector<std::uint8_t> bytes(rows.data_bytes);
    for (std::int64_t y = 0; y < rows.height; ++y)
        if (!read_bmp_row(reader, rows, y, bytes.data(), out.pixels.data() + static_cast<std::size_t>(y) * out.width))
            return false;
    return true;
}

bool decode(const std::filesystem::path& file, PicturePixels& out) {
    switch (picture_kind(file)) {
        case PictureKind::jpeg: return decode_jpeg_full(file, out);
        case PictureKind::png:
            return platform::read_png_rows(file, platform::PngRowSink{&out, start_png, png_row}) ==
                   platform::PngRead::read;
        case PictureKind::bmp: return decode_bmp_full(file, out);
        case PictureKind::other: break;
    }
    return false;
}

}  // namespace

bool decode_picture_full(const std::filesystem::path& file, PicturePixels& out) {
    out = PicturePixels{};
    if (decode(file, out)) return true;
    // A route can fail after some rows are written; this drops the partial picture and its size.
    out = PicturePixels{};
    return false;
}

}  // namespace diridodur
