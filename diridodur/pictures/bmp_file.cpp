#include "diridodur/pictures/bmp_file_internal.h"

#include <algorithm>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define DIRIDODUR_BMP_SSSE3 1
#endif

#include "diridodur/pictures/bmp_reader.h"
#include "diridodur/platform/codecs/byte_reader.h"

namespace diridodur {
namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::size_t INFO_SIZE_END = 18;  // the info header's own size field ends here

// The info headers that begin with the 40 bytes of BITMAPINFOHEADER (the later
// versions add colour masks and colour space after them). The old 12-byte one keeps
// 16-bit sizes elsewhere: its fields are not read as these.
bool decoded_info_size(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

void decode_row_plain(const std::uint8_t* p, std::int32_t width, Color* out) {
    for (std::int32_t x = 0; x < width; ++x, p += 3)
        out[x] = static_cast<Color>(p[2]) | (static_cast<Color>(p[1]) << 8) | (static_cast<Color>(p[0]) << 16);
}

#ifdef DIRIDODUR_BMP_SSSE3
// Four pixels per byte shuffle; the shuffle reads 16 bytes for 12, so it stops while
// 16 bytes are left and the plain loop takes the rest.
__attribute__((target("ssse3"))) void decode_row_ssse3(const std::uint8_t* p, std::int32_t width, Color* out) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const std::size_t bytes = static_cast<std::size_t>(width) * 3;
    std::int32_t x = 0;
    for (; static_cast<std::size_t>(x) * 3 + 16 <= bytes; x += 4) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + static_cast<std::size_t>(x) * 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(in, order));
    }
    decode_row_plain(p + static_cast<std::size_t>(x) * 3, width - x, out + x);
}

const bool has_ssse3 = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
#endif

}  // namespace

BmpHeader parse_bmp_header(const BmpHeadBytes& head) {
    BmpHeader h;
    platform::ByteReader r = platform::make_reader(head.data(), head.size());
    platform::seek(r, 10);
    platform::read_u32(r, h.pixel_offset);
    platform::read_u32(r, h.info_size);
    if (!decoded_info_size(h.info_size)) return h;
    platform::read_i32(r, h.width);
    platform::read_i32(r, h.height);
    platform::skip(r, 2);  // planes
    platform::read_u16(r, h.bit_count);
    platform::read_u32(r, h.compression);
    return h;
}

std::int32_t bmp_picture_height(std::int32_t h) { return h >= 0 ? h : h == INT32_MIN ? INT32_MAX : -h; }

bool read_bmp_head(platform::FileReader& file, const std::string& shown, BmpSay say, BmpHeadBytes& head, bool& whole) {
    const std::size_t got = platform::read_file_bytes(file, head.data(), head.size());
    whole = got == head.size();
    // The info header's size says how to read the rest: first of all.
    std::uint32_t info_size = 0;
    if (got >= INFO_SIZE_END) {
        platform::ByteReader r = platform::make_reader(head.data() + FILE_HEADER_SIZE, 4);
        platform::read_u32(r, info_size);
    }
    if (got >= INFO_SIZE_END && !decoded_info_size(info_size)) {
        say("Cannot load bmp files with a " + std::to_string(info_size) + " byte header !");
        return false;
    }
    if (!whole) {
        say("Cannot load damaged bmp file " + shown + " (it ends inside its header)");
        return false;
    }
    return true;
}

bool check_bmp_header(const BmpHeader& h, bool staging, BmpSay say) {
    bool fine = true;
    auto refuse = [&](const std::string& text) {
        say(text);
        fine = false;
    };
    // The picture's size as the user sees it: a top-down file is as tall as its
    // height's absolute value (which may not fit 32 bits for the lowest value).
    const std::string size = std::to_string(h.width) + "x" + std::to_string(std::abs(std::int64_t{h.height}));
    if (staging && (h.width > STAGING_WIDTH || std::abs(std::int64_t{h.height}) > STAGING_HEIGHT))
        refuse("This BMP file is very large (" + size + ")");
    if (h.width <= 0 || h.height == 0) refuse("This BMP file is empty (" + size + ")");
    if (h.compression != 0) refuse("Cannot load compressed bmp files !");
    // Only 24-bit pixels are decoded; every other depth is said so, not skipped quietly.
    if (h.bit_count != 24) refuse("Cannot load " + std::to_string(h.bit_count) + " bit bmp files !");
    return fine;
}

bool locate_bmp_rows(const BmpHeader& h, std::uint64_t file_size, const std::string& shown, BmpSay say, BmpRows& rows) {
    rows.width = h.width;
    rows.top_down = h.height < 0;
    rows.height = bmp_picture_height(h.height);
    rows.data_bytes = static_cast<std::size_t>(std::max(h.width, 0)) * 3;
    rows.pad = rows.data_bytes % 4 == 0 ? 0 : 4 - rows.data_bytes % 4;
    const std::uint64_t data_size =
        rows.height > 0 ? std::uint64_t(rows.height) * (rows.data_bytes + rows.pad) - rows.pad : 0;
    const std::uint64_t headers_end = FILE_HEADER_SIZE + std::uint64_t{h.info_size};
    rows.start = h.pixel_offset >= headers_end && h.pixel_offset + data_size <= file_size ? h.pixel_offset
                                                                                          : headers_end;
    if (file_size >= rows.start + data_size) return true;
    say("Cannot load damaged bmp file " + shown + " (it ends inside its pixel rows)");
    return false;
}

void decode_bmp_row(const std::uint8_t* p, std::int32_t width, Color* out) {
#ifdef DIRIDODUR_BMP_SSSE3
    if (has_ssse3) return decode_row_ssse3(p, width, out);
#endif
    decode_row_plain(p, width, out);
}

bool open_bmp_picture(const std::filesystem::path& file, const std::string& shown, BmpSay say,
                      platform::FileReader& reader, BmpRows& rows) {
    // Only plain files count: a directory or a device cannot be a picture.
    if (!platform::open_file(file, reader)) {
        say("Could not open bmp file " + shown);
        return false;
    }
    BmpHeadBytes head{};
    bool whole = false;
    if (!read_bmp_head(reader, shown, say, head, whole)) return false;
    const BmpHeader h = parse_bmp_header(head);
    return check_bmp_header(h, false, say) && locate_bmp_rows(h, reader.size, shown, say, rows);
}

bool read_bmp_row(platform::FileReader& file, const BmpRows& rows, std::int64_t y, std::uint8_t* bytes, Color* out) {
    const std::int64_t k = rows.top_down ? y : rows.height - 1 - y;  // its place in the file
    const std::uint64_t at = rows.start + static_cast<std::uint64_t>(k) * (rows.data_bytes + rows.pad);
    if (!platform::seek_file(file, at) || platform::read_file_bytes(file, bytes, rows.data_bytes) != rows.data_bytes)
        return false;
    decode_bmp_row(bytes, rows.width, out);
    return true;
}

}  // namespace diridodur
