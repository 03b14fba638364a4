/*
 * Checks the PNG writer and readers against images whose every pixel can be computed from its
 * position. Two sources feed the tests: bitmaps saved through write_png, and streams made in
 * memory by a small libpng encoder that also covers palettes, grey, alpha, 16-bit samples and
 * interlacing. The encoder and the expected-colour function both draw on the same sample formula,
 * so a decoded pixel is compared with a value worked out without the reader. The remaining tests
 * damage, cut or relabel good streams and require a refusal that leaves the outputs empty, or, for
 * some flipped bytes, an image within the limits.
 */
#include "diridodur/platform/codecs/png_file.h"
#include "tests/png_fixture.h"
#include "tests/support.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace diridodur::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a pattern whose channels follow different formulas, so swapped channels or swapped axes
// change the result. Pixel (2, 1) has red 14, green 11 and blue 5, which gives 0x050B0E with red
// in the low byte. Both sides must be at least 1, because front() and back() need a pixel.
Bitmap test_bitmap(std::int32_t w, std::int32_t h) {
    Bitmap bmp;
    bmp.width = w;
    bmp.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.pixels.push_back(static_cast<Color>((x * 7 & 0xFF) | (y * 11 & 0xFF) << 8 | ((x * y + 3) & 0xFF) << 16));
    // The two corners are forced to the extremes of the range; in a 1x1 bitmap the second
    // assignment wins and the pixel is white.
    bmp.pixels.front() = 0x000000;
    bmp.pixels.back() = 0xFFFFFF;
    return bmp;
}

// --- A small encoder for PNGs of every colour type, so the reader sees them all. ---

struct PngSpec {
    const char* name;
    int colour_type;
    int depth;
    bool interlaced;
    // Modelled for palette and grey images only: expected_argb ignores it for RGB, so an RGB entry
    // that set it would not have its key checked.
    bool trns;
};

// Neither side is a multiple of 8, so rows of low depth end in a partly filled byte. Both are at
// least 5, which gives each of the seven Adam7 passes some pixels.
constexpr int W = 11, H = 7;
// Shorter than the palettes it is used with: a tRNS chunk may stop early, and entries from index 3
// on are then opaque.
constexpr std::uint8_t PALETTE_ALPHA[] = {0, 128, 77};

// Samples stored per pixel in the source, not after decoding: a palette pixel is a single index,
// so it falls under the default together with plain grey.
int channels_of(int colour_type) {
    switch (colour_type) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;
    }
}

// A palette may not hold more entries than its depth can index, so depth 2 gives 4 entries and
// depth 8 gives 256.
int palette_size(const PngSpec& s) { return s.depth >= 8 ? 256 : 1 << s.depth; }

// Sample of channel c at (x, y) in source units; 16-bit samples repeat their byte so
// that dropping the low byte and scaling agree.
std::uint32_t sample(const PngSpec& s, int x, int y, int c) {
    if (s.colour_type == PNG_COLOR_TYPE_PALETTE) return static_cast<std::uint32_t>(x + 3 * y) % palette_size(s);
    const std::uint32_t v = static_cast<std::uint32_t>(x * 7 + y * 13 + c * 29);
    // Multiplying by 257 repeats the byte: 20 becomes 5140, or 0x1414. Its high byte is 20, and
    // 5140 * 255 / 65535 is 20 as well.
    if (s.depth == 16) return (v & 0xFF) * 257;
    return v % (1u << s.depth);
}

// Scales a sample to 0..255 as the reader's expansion does. The division is exact at the low
// depths because 255 is a multiple of 1, 3 and 15: at depth 2 the sample 2 becomes 2 * 255 / 3 =
// 170. Palette indexes must not go through here, since they are not intensities.
std::uint8_t to8(const PngSpec& s, std::uint32_t v) {
    if (s.depth == 16) return static_cast<std::uint8_t>(v >> 8);
    return static_cast<std::uint8_t>(v * 255 / ((1u << s.depth) - 1));
}

// Red and blue wrap at 256, but green differs for every index from 0 to 255, so a wrong index
// cannot produce the right colour. Entry 4 is (21, 251, 12).
png_color palette_entry(int i) {
    return png_color{static_cast<png_byte>(i * 5 + 1), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)};
}

constexpr std::uint32_t GREY_TRANSPARENT_LEVEL = 20;  // the sample at (1, 1) of "grey 8"

// The pixel decode_png should return, as 0xAARRGGBB. Palette index 4 without transparency gives
// 0xFF15FB0C.
std::uint32_t expected_argb(const PngSpec& s, int x, int y) {
    std::uint32_t r = 0, g = 0, b = 0, a = 255;
    switch (s.colour_type) {
        case PNG_COLOR_TYPE_PALETTE: {
            const std::uint32_t i = sample(s, x, y, 0);
            const png_color e = palette_entry(static_cast<int>(i));
            r = e.red, g = e.green, b = e.blue;
            if (s.trns && i < std::size(PALETTE_ALPHA)) a = PALETTE_ALPHA[i];
            break;
        }
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            r = g = b = to8(s, sample(s, x, y, 0));
            if (s.colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) a = to8(s, sample(s, x, y, 1));
            // The key is compared in source units, before scaling. In the 8-bit grey image x * 7 +
            // y * 13 equals 20 only at (1, 1), so exactly one pixel turns transparent; it keeps
            // its grey, giving 0x00141414.
            if (s.trns && sample(s, x, y, 0) == GREY_TRANSPARENT_LEVEL) a = 0;
            break;
        default:
            r = to8(s, sample(s, x, y, 0));
            g = to8(s, sample(s, x, y, 1));
            b = to8(s, sample(s, x, y, 2));
            if (s.colour_type == PNG_COLOR_TYPE_RGB_ALPHA) a = to8(s, sample(s, x, y, 3));
            break;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// Write callback for libpng, which hands over the stream in pieces and in order; the io pointer
// must be the Bytes given to png_set_write_fn.
void append_to(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The vectors belong to encode, so an error jump back to the setjmp here passes over no destructor
// in this function.
bool encode_body(png_structp png, png_infop info, const PngSpec& s, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, W, H, s.depth, s.colour_type, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = palette_entry(i);
    // The palette and transparency have to be set before png_write_info, which writes their chunks
    // ahead of the image data.
    if (s.colour_type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, palette_size(s));
    png_color_16 grey_key{};
    grey_key.gray = GREY_TRANSPARENT_LEVEL;
    if (s.trns && s.colour_type == PNG_COLOR_TYPE_PALETTE)
        png_set_tRNS(png, info, PALETTE_ALPHA, static_cast<int>(std::size(PALETTE_ALPHA)), nullptr);
    else if (s.trns)
        png_set_tRNS(png, info, nullptr, 0, &grey_key);
    png_write_info(png, info);
    // Takes whole rows even for an interlaced image; libpng goes over them once per pass and picks
    // out the pixels itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

Bytes encode(const PngSpec& s) {
    const int channels = channels_of(s.colour_type);
    // Bits per row rounded up to whole bytes: 11 grey samples of 2 bits are 22 bits, so (22 + 7) /
    // 8 = 3 bytes.
    const std::size_t stride = (static_cast<std::size_t>(W) * channels * s.depth + 7) / 8;
    // The zero fill matters, because samples below 8 bits are merged in with |=.
    Bytes pixels(stride * H, 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < channels; ++c) {
                const std::uint32_t v = sample(s, x, y, c);
                const std::size_t bit = static_cast<std::size_t>(x * channels + c) * s.depth;
                std::uint8_t* p = pixels.data() + y * stride + bit / 8;
                if (s.depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    p[0] = static_cast<std::uint8_t>(v >> 8);
                    p[1] = static_cast<std::uint8_t>(v);
                } else if (s.depth == 8) {
                    p[0] = static_cast<std::uint8_t>(v);
                } else {
                    // The leftmost sample takes the highest bits. At depth 2 the sample at x = 5
                    // starts at bit 10, which is byte 1, bit 2, so it is shifted left by 8 - 2 - 2
                    // = 4.
                    p[0] |= static_cast<std::uint8_t>(v << (8 - s.depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> rows;
    // These point into pixels, which must not be resized until the encoding is done.
    for (int y = 0; y < H; ++y) rows.push_back(pixels.data() + y * stride);
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append_to, nullptr);
    const bool ok = encode_body(png, info, s, rows);
    png_destroy_write_struct(&png, &info);
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void; after
    // a failure the bytes written so far are still returned.
    EXPECT_TRUE(ok) << s.name;
    return out;
}

// Covers the fifteen pairs of colour type and depth that PNG allows. Other tests pick entries by
// position (7 is "rgb 8 interlaced", 9 is "rgba 8"), so add new ones at the end or update those
// indexes.
const PngSpec SPECS[] = {
    {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false},
    {"grey 2", PNG_COLOR_TYPE_GRAY, 2, false, false},
    {"grey 4 interlaced", PNG_COLOR_TYPE_GRAY, 4, true, false},
    {"grey 8 with key", PNG_COLOR_TYPE_GRAY, 8, false, true},
    {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false, false},
    {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"grey+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    {"rgb 8 interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
    {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false, false},
    {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
    {"rgba 16 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false},
    {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, false},
    {"palette 2 with alpha", PNG_COLOR_TYPE_PALETTE, 2, false, true},
    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, true, false},
    {"palette 8 with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true},
};

// Equality can be exact because PNG is lossless and the bitmap's top byte is 0, so dropping alpha
// on reading loses nothing.
TEST(PngFileWrite, RoundTripIsExact) {
    const auto dir = test_support::scratch_dir("png_file_test");
    const Bitmap bmp = test_bitmap(37, 23);
    ASSERT_TRUE(write_png((dir / "round.png").string(), bmp));
    Bitmap back;
    ASSERT_TRUE(read_png((dir / "round.png").string(), back));
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_EQ(back.pixels, bmp.pixels);
    std::filesystem::remove_all(dir);
}

TEST(PngFileWrite, RefusesBadBitmapsAndUnwritablePaths) {
    const auto dir = test_support::scratch_dir("png_file_test");
    Bitmap short_pixels = test_bitmap(4, 4);
    // Leaves 15 pixels for a 4x4 size; write_png checks the count before it opens the file, which
    // is why no file may exist afterwards.
    short_pixels.pixels.pop_back();
    Bitmap empty;
    EXPECT_FALSE(write_png((dir / "a.png").string(), short_pixels));
    EXPECT_FALSE(write_png((dir / "b.png").string(), empty));
    EXPECT_FALSE(write_png((dir / "no such dir" / "c.png").string(), test_bitmap(2, 2)));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));
    std::filesystem::remove_all(dir);
}

TEST(PngFileRead, EveryColourTypeAndDepthDecodes) {
    const auto dir = test_support::scratch_dir("png_file_test");
    for (const PngSpec& s : SPECS) {
        SCOPED_TRACE(s.name);
        const Bytes png = encode(s);
        std::int32_t w = 0, h = 0;
        std::vector<std::uint32_t> argb;
        ASSERT_TRUE(decode_png(png.data(), png.size(), 64, w, h, argb));
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
        ASSERT_EQ(argb.size(), static_cast<std::size_t>(W * H));

        // The same bytes go through a file as well, so each format is tested both from memory and
        // from stdio.
        test_support::write_file(dir / "any.png", png);
        Bitmap bmp;
        ASSERT_TRUE(read_png((dir / "any.png").string(), bmp));
        ASSERT_EQ(bmp.width, W);
        ASSERT_EQ(bmp.height, H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // For palette index 4 the expected 0xFF15FB0C becomes 0x0CFB15 in the bitmap, with
                // red and blue changing places.
                const std::uint32_t want = expected_argb(s, x, y);
                const std::size_t i = static_cast<std::size_t>(y * W + x);
                ASSERT_EQ(argb[i], want) << "x=" << x << " y=" << y;
                // read_png keeps the colour, swaps to the bitmap's order, drops alpha
                const Color rgb = (want >> 16 & 0xFF) | (want & 0xFF00) | (want & 0xFF) << 16;
                ASSERT_EQ(bmp.pixels[i], rgb) << "x=" << x << " y=" << y;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(PngFileRead, MissingGarbageAndTruncatedFilesAreRefused) {
    const auto dir = test_support::scratch_dir("png_file_test");
    const Bitmap bmp = test_bitmap(9, 5);
    ASSERT_TRUE(write_png((dir / "good.png").string(), bmp));
    const Bytes good = test_support::read_file(dir / "good.png");

    Bytes garbage(200);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 31 + 7);
    Bytes signature_then_garbage = garbage;
    // With a valid signature the refusal has to come from chunk parsing: the byte after it is 8 *
    // 31 + 7 = 255, which makes the first chunk length larger than PNG permits.
    std::copy(good.begin(), good.begin() + 8, signature_then_garbage.begin());
    test_support::write_file(dir / "garbage.png", garbage);
    test_support::write_file(dir / "sig.png", signature_then_garbage);
    test_support::write_file(dir / "half.png", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)));
    // Lacks only the final byte of the closing chunk. All rows decode, and the refusal depends on
    // the reader going on to the end of the stream.
    test_support::write_file(dir / "short.png", Bytes(good.begin(), good.end() - 1));
    test_support::write_file(dir / "empty.png", Bytes{});

    for (const char* name : {"missing.png", "garbage.png", "sig.png", "half.png", "short.png", "empty.png"}) {
        // Starts out filled, so the checks below show that a failed read clears the caller's
        // bitmap.
        Bitmap out = test_bitmap(2, 2);
        EXPECT_FALSE(read_png((dir / name).string(), out)) << name;
        EXPECT_EQ(out.width, 0) << name;
        EXPECT_TRUE(out.pixels.empty()) << name;
    }
    Bitmap out;
    EXPECT_FALSE(read_png(dir.string(), out));  // a directory
    std::filesystem::remove_all(dir);
}

TEST(PngFileDecode, RefusesImagesAboveMaxSide) {
    const auto dir = test_support::scratch_dir("png_file_test");
    // One side at a time exceeds the limit, so width and height are each tested; the limit is
    // inclusive, and 65 passes when max_side is 65.
    for (auto [w, h] : {std::pair{65, 10}, std::pair{10, 65}}) {
        ASSERT_TRUE(write_png((dir / "wide.png").string(), test_bitmap(w, h)));
        const Bytes png = test_support::read_file(dir / "wide.png");
        std::int32_t ow = 0, oh = 0;
        std::vector<std::uint32_t> argb;
        EXPECT_FALSE(decode_png(png.data(), png.size(), 64, ow, oh, argb)) << w << "x" << h;
        EXPECT_TRUE(argb.empty());
        EXPECT_EQ(ow, 0);
        EXPECT_TRUE(decode_png(png.data(), png.size(), 65, ow, oh, argb)) << w << "x" << h;
        EXPECT_EQ(ow, w);
        EXPECT_EQ(oh, h);
    }
    std::filesystem::remove_all(dir);
}

TEST(PngFileDecode, RefusesASmallStreamClaimingAHugeImage) {
    Bytes png = encode(SPECS[7]);
    // IHDR data starts at 16: width, height big-endian; its CRC covers type and data.
    for (int i = 0; i < 2; ++i) {
        png[16 + 4 * i + 0] = 0;
        png[16 + 4 * i + 1] = 0;
        png[16 + 4 * i + 2] = 0x40;  // 16384
        png[16 + 4 * i + 3] = 0;
    }
    // The 17 bytes are the 4-byte chunk type and 13 bytes of header data. Without a matching CRC
    // libpng would reject the header itself, and the size check would never be reached.
    const std::uint32_t crc = test_support::png_crc32(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    std::int32_t w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    // max_side admits 16384, so the ratio check must refuse: 16384 rows of 49152 bytes would need
    // about 780,000 input bytes, far more than this stream has.
    EXPECT_FALSE(decode_png(png.data(), png.size(), 16384, w, h, argb));
    EXPECT_TRUE(argb.empty());
}

TEST(PngFileDecode, TruncatedAndCorruptedStreamsAreSafe) {
    const Bytes good = encode(SPECS[9]);
    std::int32_t w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    EXPECT_FALSE(decode_png(nullptr, 0, 64, w, h, argb));
    // Tries every proper prefix, from no bytes to all but the last one. Below 8 bytes the size
    // check refuses; beyond that the read callback runs out of data.
    for (std::size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_FALSE(decode_png(cut.data(), cut.size(), 64, w, h, argb)) << n;
        ASSERT_TRUE(argb.empty());
    }
    int refused = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bad = good;
        bad[i] ^= 0x5A;
        // Either outcome is allowed for a changed byte, but a refusal must leave no pixels, and an
        // accepted image must keep to the limit with a pixel count that matches its sides.
        if (!decode_png(bad.data(), bad.size(), 64, w, h, argb)) {
            ++refused;
            ASSERT_TRUE(argb.empty());
            continue;
        }
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 64);
        ASSERT_GE(h, 1);
        ASSERT_LE(h, 64);
        ASSERT_EQ(argb.size(), static_cast<std::size_t>(w * h));
    }
    // Guards against a loop that passes without ever taking the refusal branch.
    EXPECT_GT(refused, 0);
    // The undamaged stream still decodes into the same variables after all the failures.
    ASSERT_TRUE(decode_png(good.data(), good.size(), 64, w, h, argb));
}

}  // namespace
}  // namespace diridodur::platform
