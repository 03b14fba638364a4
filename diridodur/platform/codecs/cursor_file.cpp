#include "diridodur/platform/codecs/cursor_file.h"

#include <algorithm>
#include <cstring>

#include "diridodur/platform/codecs/byte_reader.h"
#include "diridodur/platform/system/files.h"
#include "diridodur/platform/codecs/png_file.h"

namespace diridodur::platform {

namespace {

constexpr std::uint16_t TYPE_CURSOR = 2;
constexpr std::size_t DIR_HEADER_SIZE = 6;
constexpr std::size_t DIR_ENTRY_SIZE = 16;
constexpr std::uint32_t DIB_HEADER_MIN = 40;
constexpr std::uint32_t BI_RGB = 0;
// Entries up to this side are preferred: bigger pointers look wrong on a normal screen.
constexpr std::int32_t PREFERRED_MAX_SIDE = 64;
constexpr std::size_t MAX_CURSOR_FILE = 1024 * 1024;
constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct DirEntry {
    std::int32_t width = 0;  // as the directory claims; only used to pick an entry
    std::int32_t height = 0;
    std::uint16_t hot_x = 0;
    std::uint16_t hot_y = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
};

bool read_entry(ByteReader& r, DirEntry& e) {
    std::uint8_t w = 0, h = 0, colours = 0, reserved = 0;
    if (!read_u8(r, w) || !read_u8(r, h) || !read_u8(r, colours) || !read_u8(r, reserved) ||
        !read_u16(r, e.hot_x) || !read_u16(r, e.hot_y) || !read_u32(r, e.bytes) ||
        !read_u32(r, e.offset))
        return false;
    e.width = w == 0 ? 256 : w;
    e.height = h == 0 ? 256 : h;
    return true;
}

// Picks the largest entry that fits PREFERRED_MAX_SIDE, or the first when none does.
bool pick_entry(ByteReader& r, DirEntry& chosen) {
    std::uint16_t reserved = 0, type = 0, count = 0;
    if (!read_u16(r, reserved) || !read_u16(r, type) || !read_u16(r, count)) return false;
    if (reserved != 0 || type != TYPE_CURSOR || count == 0) return false;
    if (!has(r, static_cast<std::size_t>(count) * DIR_ENTRY_SIZE)) return false;
    bool have_fit = false;
    std::int32_t best_area = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        DirEntry e;
        if (!read_entry(r, e)) return false;
        if (i == 0) chosen = e;
        if (e.width <= PREFERRED_MAX_SIDE && e.height <= PREFERRED_MAX_SIDE &&
            (!have_fit || e.width * e.height > best_area)) {
            have_fit = true;
            best_area = e.width * e.height;
            chosen = e;
        }
    }
    return true;
}

std::uint32_t rgb_from_bgr(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

// Sample `bits` wide at column x of a packed row (1, 4 or 8 bits, most significant first).
std::uint32_t packed_index(const std::uint8_t* row, std::int32_t x, std::uint16_t bits) {
    const std::uint32_t bit = static_cast<std::uint32_t>(x) * bits;
    const std::uint32_t shift = 8 - bits - (bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

struct DibInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;  // of the image, half of biHeight
    std::uint16_t bits = 0;
    std::uint32_t table_entries = 0;
    const std::uint8_t* table = nullptr;  // BGRX
    const std::uint8_t* xor_bits = nullptr;
    const std::uint8_t* and_bits = nullptr;
    std::size_t xor_stride = 0;
    std::size_t and_stride = 0;
};

// Reads the header and locates table and masks; checks every size before anything is
// allocated. All products are at most 256 * 32 bits per row times 256 rows, computed in
// 64 bits anyway so that a future change of limits cannot overflow them.
bool read_dib_layout(ByteReader r, DibInfo& d) {
    std::uint32_t header_size = 0, compression = 0, size_image = 0, clr_used = 0, clr_important = 0;
    std::int32_t width = 0, height = 0, xppm = 0, yppm = 0;
    std::uint16_t planes = 0, bits = 0;
    if (!read_u32(r, header_size) || header_size < DIB_HEADER_MIN || !has(r, header_size - 4)) return false;
    if (!read_i32(r, width) || !read_i32(r, height) || !read_u16(r, planes) || !read_u16(r, bits) ||
        !read_u32(r, compression) || !read_u32(r, size_image) || !read_i32(r, xppm) ||
        !read_i32(r, yppm) || !read_u32(r, clr_used) || !read_u32(r, clr_important))
        return false;
    if (!seek(r, header_size)) return false;
    // A negative height would be a top-down DIB, which cursors never are.
    if (width <= 0 || width > MAX_CURSOR_SIDE) return false;
    if (height <= 0 || height % 2 != 0 || height / 2 > MAX_CURSOR_SIDE) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    if (compression != BI_RGB) return false;
    d.width = width;
    d.height = height / 2;
    d.bits = bits;

    // Depths up to 8 have a table of biClrUsed (or all 2^bits) entries; deeper ones may
    // still carry an optional table, which is skipped.
    std::uint64_t entries = clr_used;
    if (bits <= 8) {
        if (entries == 0) entries = 1u << bits;
        if (entries > (1u << bits)) return false;
    }
    const std::uint64_t table_bytes = entries * 4;
    if (table_bytes > remaining(r)) return false;
    const std::uint8_t* table = nullptr;
    if (!read_bytes(r, static_cast<std::size_t>(table_bytes), table)) return false;
    if (bits <= 8) {
        d.table = table;
        d.table_entries = static_cast<std::uint32_t>(entries);
    }

    const std::uint64_t xor_stride = (static_cast<std::uint64_t>(d.width) * bits + 31) / 32 * 4;
    const std::uint64_t and_stride = (static_cast<std::uint64_t>(d.width) + 31) / 32 * 4;
    const std::uint64_t xor_bytes = xor_stride * static_cast<std::uint64_t>(d.height);
    const std::uint64_t and_bytes = and_stride * static_cast<std::uint64_t>(d.height);
    if (xor_bytes > remaining(r) || and_bytes > remaining(r) - xor_bytes) return false;
    if (!read_bytes(r, static_cast<std::size_t>(xor_bytes), d.xor_bits) ||
        !read_bytes(r, static_cast<std::size_t>(and_bytes), d.and_bits))
        return false;
    d.xor_stride = static_cast<std::size_t>(xor_stride);
    d.and_stride = static_cast<std::size_t>(and_stride);
    return true;
}

std::uint32_t xor_colour(const DibInfo& d, const std::uint8_t* row, std::int32_t x) {
    if (d.bits == 24) return rgb_from_bgr(row + static_cast<std::size_t>(x) * 3);
    if (d.bits == 32) return rgb_from_bgr(row + static_cast<std::size_t>(x) * 4);
    const std::uint32_t index = packed_index(row, x, d.bits);
    // A short table leaves indexes without a colour; they read as black.
    if (index >= d.table_entries) return 0;
    return rgb_from_bgr(d.table + static_cast<std::size_t>(index) * 4);
}

bool decode_dib(const std::uint8_t* data, std::size_t size, CursorImage& img) {
    DibInfo d;
    if (!read_dib_layout(make_reader(data, size), d)) return false;

    // 32-bit images with any alpha carry their own transparency; the AND mask is then
    // only there for old readers.
    bool use_alpha = false;
    if (d.bits == 32) {
        for (std::int32_t y = 0; y < d.height && !use_alpha; ++y) {
            const std::uint8_t* row = d.xor_bits + static_cast<std::size_t>(y) * d.xor_stride;
            for (std::int32_t x = 0; x < d.width; ++x) {
                if (row[static_cast<std::size_t>(x) * 4 + 3] != 0) {
                    use_alpha = true;
                    break;
                }
            }
        }
    }

    img.width = d.width;
    img.height = d.height;
    img.argb.assign(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height), 0);
    for (std::int32_t y = 0; y < d.height; ++y) {
        const std::size_t src_y = static_cast<std::size_t>(d.height - 1 - y);  // stored bottom-up
        const std::uint8_t* xor_row = d.xor_bits + src_y * d.xor_stride;
        const std::uint8_t* and_row = d.and_bits + src_y * d.and_stride;
        std::uint32_t* dst = img.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width);
        for (std::int32_t x = 0; x < d.width; ++x) {
            const std::uint32_t colour = xor_colour(d, xor_row, x);
            if (use_alpha) {
                const std::uint32_t alpha = xor_row[static_cast<std::size_t>(x) * 4 + 3];
                dst[x] = (alpha << 24) | colour;
            } else if (packed_index(and_row, x, 1) == 0) {
                dst[x] = 0xFF000000u | colour;
            } else if (colour == 0) {
                dst[x] = 0;  // transparent
            } else {
                // AND 1 with a colour inverts the screen below. A colour image cannot
                // express that, so draw it opaque black to keep the shape visible
                // (such pixels are usually the outline of a text-beam pointer).
                dst[x] = 0xFF000000u;
            }
        }
    }
    return true;
}

bool decode_image(const std::uint8_t* data, std::size_t size, CursorImage& img) {
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        std::int32_t w = 0, h = 0;
        if (!decode_png(data, size, MAX_CURSOR_SIDE, w, h, img.argb)) return false;
        if (w <= 0 || h <= 0 || w > MAX_CURSOR_SIDE || h > MAX_CURSOR_SIDE) return false;
        img.width = w;
        img.height = h;
        return true;
    }
    return decode_dib(data, size, img);
}

}  // namespace

bool parse_cursor(const std::uint8_t* data, std::size_t size, CursorImage& out) {
    out = CursorImage{};
    ByteReader file = make_reader(data, size);
    DirEntry entry;
    if (!pick_entry(file, entry)) return false;
    ByteReader image;
    if (entry.bytes == 0 || !sub_reader(file, entry.offset, entry.bytes, image)) return false;

    CursorImage img;
    if (!decode_image(image.data, image.size, img)) return false;
    img.hot_x = std::min<std::int32_t>(entry.hot_x, img.width - 1);
    img.hot_y = std::min<std::int32_t>(entry.hot_y, img.height - 1);
    out = std::move(img);
    return true;
}

bool load_cursor_file(const std::string& path, CursorImage& out) {
    out = CursorImage{};
    // Only plain files, and no big ones: a cursor is a few kilobytes.
    std::vector<std::uint8_t> bytes;
    if (read_whole_file(path, MAX_CURSOR_FILE, bytes) != WholeFile::read) return false;
    return parse_cursor(bytes.data(), bytes.size(), out);
}

bool cursor_image_usable(const CursorImage& img) {
    return img.width > 0 && img.height > 0 && img.width <= MAX_CURSOR_SIDE && img.height <= MAX_CURSOR_SIDE &&
           img.argb.size() == static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
}

std::uint64_t cursor_image_key(const CursorImage& img, int scale) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(img.width));
    mix(static_cast<std::uint32_t>(img.height));
    mix(static_cast<std::uint32_t>(img.hot_x));
    mix(static_cast<std::uint32_t>(img.hot_y));
    mix(static_cast<std::uint32_t>(scale));
    for (std::uint32_t p : img.argb) mix(p);
    return h == 0 ? 1 : h;
}

}  // namespace diridodur::platform
