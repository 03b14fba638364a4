#include "diridodur/platform/codecs/png_file.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <new>

#include "diridodur/platform/codecs/byte_reader.h"
#include "diridodur/platform/system/files.h"

// libpng reports errors by longjmp back to a setjmp. Each setjmp below sits in a
// function whose only job is to call one "body" function, and every object with a
// destructor (buffers, files) is owned by a caller further up, so a jump never skips
// a destructor and no local is used after being clobbered. The read callback and the
// bodies hold plain values only.

namespace diridodur::platform {

namespace {

// Deflate cannot expand data more than about 1032:1, so an image whose raw rows need
// more than this many times the input bytes is lying about its size; it is refused
// before its rows are allocated.
constexpr std::uint64_t MAX_INFLATE_RATIO = 1032;
constexpr std::uint64_t INFLATE_SLACK = 1024;

[[noreturn]] void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

void read_from_span(png_structp png, png_bytep dst, png_size_t n) {
    auto* in = static_cast<ByteReader*>(png_get_io_ptr(png));
    const std::uint8_t* src = nullptr;
    if (in == nullptr || !read_bytes(*in, n, src)) png_error(png, "truncated");
    for (png_size_t i = 0; i < n; ++i) dst[i] = src[i];
}

void read_from_file(png_structp png, png_bytep dst, png_size_t n) {
    auto* in = static_cast<FileReader*>(png_get_io_ptr(png));
    if (read_file_bytes(*in, dst, n) != n) png_error(png, "truncated");
}

// The sides read_png_rows takes: libpng's own default limit.
constexpr png_uint_32 MAX_ROWS_SIDE = 1000000;

// Whether raw rows of this many bytes each, h of them, could come out of so many input
// bytes (see MAX_INFLATE_RATIO).
bool inflates_to(std::uint64_t input_size, std::uint64_t packed_row, std::uint64_t h) {
    return input_size >= (UINT64_MAX - INFLATE_SLACK) / MAX_INFLATE_RATIO ||
           packed_row <= (input_size * MAX_INFLATE_RATIO + INFLATE_SLACK) / h;
}

struct Decoded {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;  // 8-bit R, G, B, A per pixel
    std::vector<png_bytep> rows;
};

struct ReadSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadSession() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

struct WriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteSession() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

bool open_read(ReadSession& s) {
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
    if (s.png == nullptr) return false;
    s.info = png_create_info_struct(s.png);
    return s.info != nullptr;
}

// The header, checked against max_side, and the transforms that turn any colour type
// and depth into 8-bit RGBA rows.
bool info_body(png_structp png, png_infop info, std::uint64_t input_size, std::int32_t max_side, Decoded& d) {
    png_set_user_limits(png, static_cast<png_uint_32>(max_side), static_cast<png_uint_32>(max_side));
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour_type = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour_type, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(max_side) || h > static_cast<png_uint_32>(max_side))
        return false;
    const std::uint64_t packed_row = (static_cast<std::uint64_t>(w) * depth * png_get_channels(png, info) + 7) / 8;
    if (!inflates_to(input_size, packed_row, h)) return false;

    const bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!has_alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) return false;
    d.width = static_cast<std::int32_t>(w);
    d.height = static_cast<std::int32_t>(h);
    return true;
}

bool guarded_info(png_structp png, png_infop info, std::uint64_t input_size, std::int32_t max_side, Decoded& d) {
    if (setjmp(png_jmpbuf(png))) return false;
    return info_body(png, info, input_size, max_side, d);
}

// Every row into the buffers made before, then on to the end of the stream, so that a
// stream cut before its end is refused too.
bool image_body(png_structp png, Decoded& d) {
    png_read_image(png, d.rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool guarded_image(png_structp png, Decoded& d) {
    if (setjmp(png_jmpbuf(png))) return false;
    return image_body(png, d);
}

// The whole image as 8-bit RGBA. Its buffers are made between the decoder's jumps, so
// that no allocation failure is thrown through them.
bool read_whole(png_structp png, png_infop info, std::uint64_t input_size, std::int32_t max_side, Decoded& d) {
    if (!guarded_info(png, info, input_size, max_side, d)) return false;
    const auto w = static_cast<std::size_t>(d.width), h = static_cast<std::size_t>(d.height);
    try {
        d.rgba.resize(w * h * 4);
        d.rows.resize(h);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t y = 0; y < h; ++y) d.rows[y] = d.rgba.data() + y * w * 4;
    return guarded_image(png, d);
}

// What read_png_rows learns from the header, and what it decodes into: plain values,
// owned by read_png_rows.
struct RowRead {
    png_uint_32 width = 0, height = 0;
    bool interlaced = false;
    Color* row = nullptr;          // one row, not interlaced
    Color* image = nullptr;        // every row, interlaced
    png_bytep* image_rows = nullptr;
};

// The header, and the transforms to 8-bit RGB with a filler byte or alpha on top.
bool rows_info_body(png_structp png, png_infop info, std::uint64_t input_size, RowRead& r) {
    png_set_user_limits(png, MAX_ROWS_SIDE, MAX_ROWS_SIDE);
    png_read_info(png, info);
    int depth = 0, colour_type = 0, interlace = 0;
    png_get_IHDR(png, info, &r.width, &r.height, &depth, &colour_type, &interlace, nullptr, nullptr);
    if (r.width == 0 || r.height == 0) return false;
    const std::uint64_t packed_row = (std::uint64_t{r.width} * depth * png_get_channels(png, info) + 7) / 8;
    if (!inflates_to(input_size, packed_row, r.height)) return false;
    const bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!has_alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    r.interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == std::size_t{r.width} * 4;
}

bool guarded_rows_info(png_structp png, png_infop info, std::uint64_t input_size, RowRead& r) {
    if (setjmp(png_jmpbuf(png))) return false;
    return rows_info_body(png, info, input_size, r);
}

// The colours as the library keeps them: alpha (or the filler) off the top.
void drop_alpha(Color* c, png_uint_32 n) {
    for (png_uint_32 i = 0; i < n; ++i) c[i] &= 0x00FFFFFFu;
}

// Every row into the sink (the buffers are the caller's, made before), then on to the
// end of the stream, so that a file cut short after its last row is refused too.
bool rows_body(png_structp png, const RowRead& r, const PngRowSink& sink) {
    if (r.interlaced) {
        png_read_image(png, r.image_rows);
        for (png_uint_32 y = 0; y < r.height; ++y) {
            Color* row = r.image + std::size_t{y} * r.width;
            drop_alpha(row, r.width);
            sink.row(sink.context, static_cast<std::int32_t>(y), row);
        }
    } else {
        for (png_uint_32 y = 0; y < r.height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(r.row), nullptr);
            drop_alpha(r.row, r.width);
            sink.row(sink.context, static_cast<std::int32_t>(y), r.row);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

bool guarded_rows(png_structp png, const RowRead& r, const PngRowSink& sink) {
    if (setjmp(png_jmpbuf(png))) return false;
    return rows_body(png, r, sink);
}

bool write_body(png_structp png, png_infop info, const Bitmap& bmp, std::vector<std::uint8_t>& row) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(bmp.width), static_cast<png_uint_32>(bmp.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t w = static_cast<std::size_t>(bmp.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(bmp.height); ++y) {
        const Color* src = bmp.pixels.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<std::uint8_t>(src[x] & 0xFF);
            row[x * 3 + 1] = static_cast<std::uint8_t>((src[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<std::uint8_t>((src[x] >> 16) & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

bool guarded_write(png_structp png, png_infop info, const Bitmap& bmp, std::vector<std::uint8_t>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    return write_body(png, info, bmp, row);
}

bool valid_bitmap(const Bitmap& bmp) {
    return bmp.width > 0 && bmp.height > 0 && bmp.width <= MAX_BITMAP_SIDE && bmp.height <= MAX_BITMAP_SIDE &&
           bmp.pixels.size() == static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height);
}

}  // namespace

bool write_png(const std::string& path, const Bitmap& bmp) {
    if (!valid_bitmap(bmp)) return false;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bmp.width) * 3);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = false;
    {
        WriteSession s;
        s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
        if (s.png != nullptr) s.info = png_create_info_struct(s.png);
        if (s.info != nullptr) {
            png_init_io(s.png, f);
            ok = guarded_write(s.png, s.info, bmp, row);
        }
    }
    if (std::fclose(f) != 0) ok = false;
    if (!ok) std::remove(path.c_str());  // no half-written file left behind
    return ok;
}

bool read_png(const std::string& path, Bitmap& out) {
    out = Bitmap{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    struct stat st {};
    Decoded d;
    bool ok = false;
    if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        ReadSession s;
        if (open_read(s)) {
            png_init_io(s.png, f);
            ok = read_whole(s.png, s.info, static_cast<std::uint64_t>(st.st_size), MAX_BITMAP_SIDE, d);
        }
    }
    std::fclose(f);
    if (!ok) return false;

    out.width = d.width;
    out.height = d.height;
    out.pixels.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* p = d.rgba.data() + i * 4;
        out.pixels[i] = static_cast<Color>(p[0]) | (static_cast<Color>(p[1]) << 8) | (static_cast<Color>(p[2]) << 16);
    }
    return true;
}

PngRead read_png_rows(const std::filesystem::path& path, const PngRowSink& sink) {
    FileReader file;
    if (!open_file(path, file)) return PngRead::cannot_open;
    std::uint8_t signature[8] = {};
    if (read_file_bytes(file, signature, sizeof signature) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
        return PngRead::damaged;
    ReadSession s;
    if (!open_read(s)) return PngRead::cannot_open;
    png_set_read_fn(s.png, &file, read_from_file);
    png_set_sig_bytes(s.png, 8);
    RowRead r;
    if (!guarded_rows_info(s.png, s.info, file.size, r)) return PngRead::damaged;
    if (r.interlaced && std::uint64_t{r.width} * r.height > PNG_INTERLACED_PIXELS) return PngRead::too_large;
    // Everything the rows need is had here, outside the decoder's jumps.
    std::vector<Color> row, image;
    std::vector<png_bytep> image_rows;
    try {
        if (r.interlaced) {
            image.resize(std::size_t{r.width} * r.height);
            image_rows.resize(r.height);
            for (png_uint_32 y = 0; y < r.height; ++y)
                image_rows[y] = reinterpret_cast<png_bytep>(image.data() + std::size_t{y} * r.width);
        } else {
            row.resize(r.width);
        }
    } catch (const std::bad_alloc&) {
        return PngRead::too_large;
    }
    r.row = row.data();
    r.image = image.data();
    r.image_rows = image_rows.data();
    if (!sink.start(sink.context, static_cast<std::int32_t>(r.width), static_cast<std::int32_t>(r.height)))
        return PngRead::refused;
    return guarded_rows(s.png, r, sink) ? PngRead::read : PngRead::damaged;
}

bool decode_png(const std::uint8_t* data, std::size_t size, std::int32_t max_side,
                std::int32_t& width, std::int32_t& height, std::vector<std::uint32_t>& argb) {
    width = 0;
    height = 0;
    argb.clear();
    if (data == nullptr || size < 8 || max_side <= 0 || png_sig_cmp(data, 0, 8) != 0) return false;

    ByteReader in = make_reader(data, size);
    Decoded d;
    {
        ReadSession s;
        if (!open_read(s)) return false;
        png_set_read_fn(s.png, &in, read_from_span);
        if (!read_whole(s.png, s.info, size, max_side, d)) return false;
    }

    argb.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = d.rgba.data() + i * 4;
        argb[i] = (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                  (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
    width = d.width;
    height = d.height;
    return true;
}

}  // namespace diridodur::platform
