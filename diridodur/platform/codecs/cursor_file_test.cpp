/*
 * Builds cursor files byte by byte in memory and checks what parse_cursor and load_cursor_file
 * make of them. A DibSpec goes through make_dib to become image bytes, and make_cur or single_cur
 * puts the directory in front; PNG images come from png_bytes instead. The valid files are
 * compared pixel by pixel with values worked out from the same callbacks that drew them. The
 * malformed ones are made by changing a few bytes of a file known to parse, at the fixed offsets
 * of a single-entry file, so those offsets must stay in step with what make_cur and make_dib
 * write.
 */
#include "diridodur/platform/codecs/cursor_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "diridodur/platform/codecs/png_file.h"
#include "tests/support.h"

namespace diridodur::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first; higher bits are dropped. So 0x1234 becomes 34 12.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Sends the low half first, which keeps the whole value little-endian: 0x00112233 becomes 33 22 11
// 00.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Overwrites four existing bytes, low byte first. It does not grow the vector, so at + 4 must not
// exceed the size; callers that also resize do so before patching a field or leave the directory
// in place.
void set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A DIB as a cursor stores it. Pixel callbacks take top-down coordinates.
struct DibSpec {
    // The tests fill this struct by position, so the order of the fields is part of how it is
    // used.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bits = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, written as BGRX
    // Goes into the header as it is, independent of palette.size(). With 0 at 8 bits or fewer, the
    // file means a full table of 2^bits entries, and the palette must then hold that many for the
    // rows to start where the parser looks.
    std::uint32_t clr_used = 0;
    std::function<std::uint32_t(int, int)> xor_value;  // index, 0xRRGGBB or 0xAARRGGBB
    // True sets the mask bit: the screen shows through there, where the XOR colour is black.
    std::function<bool(int, int)> and_bit;
};

// Appends one row, padded to a multiple of four bytes. The same routine writes colour rows and,
// with bits = 1, mask rows.
void put_packed_row(Bytes& b, int width, int bits, const std::function<std::uint32_t(int)>& value) {
    const std::size_t start = b.size();
    // Rounds the row's bits up to whole 32-bit words. A width of 33 at 8 bits is 264 bits: (264 +
    // 31) / 32 = 9 words, so 36 bytes of which 3 are padding.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // The zero fill is needed as well as the space: packed pixels are ORed into their byte below.
    b.resize(start + stride, 0);
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = value(x);
        if (bits >= 24) {
            // Low byte first, so 0xRRGGBB lands as blue, green, red, and at 32 bits the alpha byte
            // follows as the fourth.
            for (int c = 0; c < bits / 8; ++c)
                b[start + static_cast<std::size_t>(x) * (bits / 8) + c] = static_cast<std::uint8_t>(v >> (8 * c));
        } else {
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 0 shifts by 4
            // into the high half and x = 1 by 8 - 4 - 4 = 0 into the low half.
            b[start + bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
        }
    }
}

// Writes the 40-byte header, the colour table, the XOR rows and the AND rows, in that order. The
// BI_ offsets used by the malformed tests depend on this layout.
Bytes make_dib(const DibSpec& s) {
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(s.width));
    // The height in a cursor's header counts the XOR and AND rows together, so a 32-row image says
    // 64. An odd value therefore cannot be valid.
    put32(b, static_cast<std::uint32_t>(s.height * 2));
    put16(b, 1);
    put16(b, s.bits);
    put32(b, 0);  // BI_RGB
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, s.clr_used);
    put32(b, 0);
    // The little-endian write turns 0xRRGGBB into blue, green, red and a zero byte, the order of a
    // DIB colour table.
    for (std::uint32_t c : s.palette) put32(b, c & 0xFFFFFF);
    // Rows are stored bottom first, while the callbacks count y from the top, so the loop runs
    // down from the last row.
    for (int y = s.height - 1; y >= 0; --y)
        put_packed_row(b, s.width, s.bits, [&](int x) { return s.xor_value(x, y); });
    for (int y = s.height - 1; y >= 0; --y)
        put_packed_row(b, s.width, 1, [&](int x) { return s.and_bit(x, y) ? 1u : 0u; });
    return b;
}

// One directory entry with its image bytes. The image's length and offset are not kept here;
// make_cur works them out.
struct CurEntry {
    // A single byte, so a side of 256 cannot be written; the format uses 0 for it.
    std::uint8_t dir_width = 0;
    std::uint8_t dir_height = 0;
    std::uint16_t hot_x = 0;
    std::uint16_t hot_y = 0;
    Bytes image;
};

Bytes make_cur(const std::vector<CurEntry>& entries) {
    Bytes b;
    put16(b, 0);
    put16(b, 2);
    put16(b, static_cast<std::uint32_t>(entries.size()));
    // The first image follows the 6-byte header and 16 bytes for each entry: 22 with one entry, 38
    // with two.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const CurEntry& e : entries) {
        b.push_back(e.dir_width);
        b.push_back(e.dir_height);
        b.push_back(0);
        b.push_back(0);
        put16(b, e.hot_x);
        put16(b, e.hot_y);
        put32(b, static_cast<std::uint32_t>(e.image.size()));
        put32(b, offset);
        offset += static_cast<std::uint32_t>(e.image.size());
    }
    // The images go in after the whole directory and in its order, because the offsets above were
    // added up on that assumption.
    for (const CurEntry& e : entries) b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

// Writes the same side for both directory dimensions, even for images that are not square. Those
// still have to parse with the height of their own header, as the depth tests check.
Bytes single_cur(const Bytes& image, int side, std::uint16_t hot_x = 0, std::uint16_t hot_y = 0) {
    return make_cur({{static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), hot_x, hot_y, image}});
}

// Where a single-entry file keeps its fields.
constexpr std::size_t DIR_BYTES = 14, DIR_OFFSET = 18, DIB = 22;
// Offsets from the start of the file, valid only while there is one entry, whose image then begins
// at byte 22. biWidth is at 26, for example, and biBitCount at 36.
constexpr std::size_t BI_WIDTH = DIB + 4, BI_HEIGHT = DIB + 8, BI_BITCOUNT = DIB + 14,
                      BI_COMPRESSION = DIB + 16, BI_CLRUSED = DIB + 32;

// The multipliers are odd, so over the indices 0 to 255 each channel takes a different value for
// each index, and a pixel looked up at the wrong index shows. Index 0 gives 0x0B07C8, which is not
// black.
std::uint32_t palette_colour(std::uint32_t i) {
    return (((i * 37 + 11) & 0xFF) << 16) | (((i * 91 + 7) & 0xFF) << 8) | ((i * 13 + 200) & 0xFF);
}

// An arrow outline with a white inside, transparent around it, and a 4x4 block of
// screen-inverting pixels in the corner.
enum class Arrow { Transparent, Black, White, Invert };
// The inverting block has to be tested first: its rows lie at y >= 28, which the next line would
// call transparent. For the arrow itself, (5, 5) is on the black diagonal and (5, 10) is white
// inside.
Arrow arrow_pixel(int x, int y) {
    if (x >= 28 && y >= 28) return Arrow::Invert;
    if (y >= 20 || x > y || x >= 12) return Arrow::Transparent;
    if (x == 0 || x == y || y == 19 || x == 11) return Arrow::Black;
    return Arrow::White;
}

// Covers the four pairs of mask and colour bits: AND 0 with XOR 0 is black, AND 0 with XOR 1
// white, AND 1 with XOR 0 transparent, and AND 1 with XOR 1 inverting.
TEST(CursorFileDib, OneBitArrowGivesExactPixelsAndHotSpot) {
    DibSpec s{32, 32, 1, {0x000000, 0xFFFFFF}, 0,
              [](int x, int y) {
                  const Arrow a = arrow_pixel(x, y);
                  return (a == Arrow::White || a == Arrow::Invert) ? 1u : 0u;
              },
              [](int x, int y) {
                  const Arrow a = arrow_pixel(x, y);
                  return a == Arrow::Transparent || a == Arrow::Invert;
              }};
    const Bytes file = single_cur(make_dib(s), 32, 1, 2);
    CursorImage img;
    ASSERT_TRUE(parse_cursor(file.data(), file.size(), img));
    EXPECT_EQ(img.width, 32);
    EXPECT_EQ(img.height, 32);
    EXPECT_EQ(img.hot_x, 1);
    EXPECT_EQ(img.hot_y, 2);
    ASSERT_EQ(img.argb.size(), 32u * 32u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t want = 0;
            switch (arrow_pixel(x, y)) {
                case Arrow::Transparent: want = 0; break;
                case Arrow::Black: want = 0xFF000000u; break;
                case Arrow::White: want = 0xFFFFFFFFu; break;
                case Arrow::Invert: want = 0xFF000000u; break;  // inversion shown as black
            }
            ASSERT_EQ(img.argb[static_cast<std::size_t>(y) * 32 + x], want) << "x=" << x << " y=" << y;
        }
    }
}

// Every depth, with widths that need row padding, tables shorter than 2^bits, and
// the AND mask mixed in.
TEST(CursorFileDib, EveryDepthDecodesExactly) {
    struct Case {
        std::uint16_t bits;
        std::int32_t width, height;
        std::uint32_t clr_used;
        bool alpha;  // 32-bit only: non-zero alpha bytes
    };
    const Case cases[] = {
        {1, 13, 5, 0, false},  {4, 7, 6, 0, false},  {4, 9, 4, 5, false},  {8, 5, 3, 0, false},
        {8, 33, 2, 200, false}, {24, 3, 4, 0, false}, {24, 5, 3, 0, false}, {32, 6, 5, 0, false},
        {32, 7, 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits=" << c.bits << " width=" << c.width << " clr_used=" << c.clr_used);
        // The number of entries the file really carries: 4 bits with clr_used 0 means 16, with
        // clr_used 5 only 5.
        const std::uint32_t table = c.bits <= 8 ? (c.clr_used != 0 ? c.clr_used : 1u << c.bits) : 0;
        std::vector<std::uint32_t> palette;
        for (std::uint32_t i = 0; i < table; ++i) palette.push_back(palette_colour(i));
        // Indices run over all 2^bits values rather than over the table, so the 4-bit case with 5
        // entries also holds indices that have no colour.
        const std::uint32_t index_range = c.bits <= 8 ? 1u << c.bits : 0;
        auto xor_value = [&](int x, int y) -> std::uint32_t {
            if (c.bits <= 8) return static_cast<std::uint32_t>(x * 3 + y * 5) % index_range;
            // The + 1 keeps this colour from ever being 0, so in the cases without alpha, true
            // black comes only from the choice two lines down.
            const std::uint32_t rgb = static_cast<std::uint32_t>((x * 40) << 16 | (y * 60) << 8 | (x * y * 7 + 1));
            // Some of these alpha bytes are 0, as at (0, 0), but the image as a whole has others.
            // One non-zero alpha is enough for the stored alpha to be used throughout.
            if (c.bits == 32 && c.alpha) return static_cast<std::uint32_t>((x * 41 + y * 17) & 0xFF) << 24 | rgb;
            return (x + y) % 4 == 0 ? 0 : rgb;  // some black pixels, to meet the AND mask
        };
        auto and_bit = [](int x, int y) { return (x + 2 * y) % 3 == 0; };
        DibSpec s{c.width, c.height, c.bits, palette, c.clr_used, xor_value, and_bit};
        const Bytes file = single_cur(make_dib(s), c.width);
        CursorImage img;
        ASSERT_TRUE(parse_cursor(file.data(), file.size(), img));
        ASSERT_EQ(img.width, c.width);
        ASSERT_EQ(img.height, c.height);
        ASSERT_EQ(img.argb.size(), static_cast<std::size_t>(c.width * c.height));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t v = xor_value(x, y);
                std::uint32_t colour = v & 0xFFFFFF;
                if (c.bits <= 8) colour = v < table ? palette[v] : 0;  // missing entries are black
                std::uint32_t want;
                // With real alpha the pixel is taken as stored and the mask ignored. Otherwise a
                // masked pixel is transparent if its colour is black and opaque black if not. At
                // (1, 1) the mask is set: the 24-bit cases hold 0x283C08 there and expect
                // 0xFF000000, while the 4-bit case with 5 entries has index 8, a missing entry,
                // and expects 0.
                if (c.bits == 32 && c.alpha) want = v;
                else if (!and_bit(x, y)) want = 0xFF000000u | colour;
                else want = colour == 0 ? 0 : 0xFF000000u;
                ASSERT_EQ(img.argb[static_cast<std::size_t>(y * c.width + x)], want) << "x=" << x << " y=" << y;
            }
        }
    }
}

// The mask is clear everywhere, so each pixel comes out opaque in this colour. Width and height
// are separate so that one side alone can go past the maximum.
DibSpec solid_24_sized(std::int32_t width, std::int32_t height, std::uint32_t rgb = 0x808080) {
    return DibSpec{width, height, 24, {}, 0, [rgb](int, int) { return rgb; }, [](int, int) { return false; }};
}

DibSpec solid_24(std::int32_t side, std::uint32_t rgb) { return solid_24_sized(side, side, rgb); }

TEST(CursorFileDirectory, PicksLargestEntryUpTo64ElseFirst) {
    {
        // Each entry has its own colour and hot spot, so the checks show that size, hot spot and
        // pixels were all taken from the 48-pixel entry. The larger 128 is over the limit, and the
        // later 32 must not replace it.
        const Bytes file = make_cur({
            {16, 16, 1, 1, make_dib(solid_24(16, 0xFF0000))},
            {48, 48, 7, 9, make_dib(solid_24(48, 0x00FF00))},
            {128, 128, 3, 3, make_dib(solid_24(128, 0xFFFFFF))},
            {32, 32, 2, 2, make_dib(solid_24(32, 0x0000FF))},
        });
        CursorImage img;
        ASSERT_TRUE(parse_cursor(file.data(), file.size(), img));
        EXPECT_EQ(img.width, 48);
        EXPECT_EQ(img.hot_x, 7);
        EXPECT_EQ(img.hot_y, 9);
        EXPECT_EQ(img.argb.at(100), 0xFF00FF00u);
    }
    {
        // Nothing here is 64 or less, so the first entry wins, although the second is closer to
        // the limit.
        const Bytes file = make_cur({
            {128, 128, 5, 6, make_dib(solid_24(128, 0xFF0000))},
            {96, 96, 1, 1, make_dib(solid_24(96, 0x00FF00))},
        });
        CursorImage img;
        ASSERT_TRUE(parse_cursor(file.data(), file.size(), img));
        EXPECT_EQ(img.width, 128);
        EXPECT_EQ(img.hot_x, 5);
        EXPECT_EQ(img.argb.at(0), 0xFFFF0000u);
    }
}

TEST(CursorFileDirectory, HotSpotIsClampedIntoTheImage) {
    // The x of 100 lies outside and becomes 31, the last column; the y of 31 is already the last
    // row and must stay.
    const Bytes file = single_cur(make_dib(solid_24(32, 0x123456)), 32, 100, 31);
    CursorImage img;
    ASSERT_TRUE(parse_cursor(file.data(), file.size(), img));
    EXPECT_EQ(img.hot_x, 31);
    EXPECT_EQ(img.hot_y, 31);
}

// write_png wants a path, so the bytes make a round trip through a scratch directory. The check is
// an EXPECT because the ASSERT macros cannot be used in a function that returns a value.
Bytes png_bytes(const Bitmap& bmp) {
    const auto dir = test_support::scratch_dir("cursor_file_test");
    EXPECT_TRUE(write_png((dir / "embedded.png").string(), bmp));
    Bytes b = test_support::read_file(dir / "embedded.png");
    std::filesystem::remove_all(dir);
    return b;
}

Bitmap test_bitmap(std::int32_t w, std::int32_t h) {
    Bitmap bmp;
    bmp.width = w;
    bmp.height = h;
    // The three channels follow different formulas, so swapping or mixing them up shows. The top
    // byte stays 0, yet the parsed pixels must be opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.pixels.push_back(static_cast<Color>((x * 9 & 0xFF) | (y * 21 & 0xFF) << 8 | ((x ^ y) * 5 & 0xFF) << 16));
    return bmp;
}

TEST(CursorFilePng, EmbeddedPngDecodesWithSwappedChannelsAndOpaqueAlpha) {
    const Bitmap bmp = test_bitmap(20, 12);
    const Bytes file = single_cur(png_bytes(bmp), 20, 5, 6);
    CursorImage img;
    ASSERT_TRUE(parse_cursor(file.data(), file.size(), img));
    ASSERT_EQ(img.width, 20);
    ASSERT_EQ(img.height, 12);
    EXPECT_EQ(img.hot_x, 5);
    EXPECT_EQ(img.hot_y, 6);
    ASSERT_EQ(img.argb.size(), bmp.pixels.size());
    for (std::size_t i = 0; i < bmp.pixels.size(); ++i) {
        const Color c = bmp.pixels[i];
        // A Color holds red in its low byte and argb holds it in bits 16 to 23, so the outer
        // channels change places. Pixel (1, 0) is 0x050009 and becomes 0xFF090005.
        const std::uint32_t want = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        ASSERT_EQ(img.argb[i], want) << i;
    }
}

// A base file to break: 8-bit, 6x4, full table.
Bytes base_8bit() {
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 256; ++i) palette.push_back(palette_colour(i));
    // The index x + 6 * y numbers the pixels 0 to 23, each different. The image takes 40 + 1024 +
    // 32 + 16 = 1112 bytes, the last two being the XOR and AND rows.
    DibSpec s{6, 4, 8, palette, 0, [](int x, int y) { return static_cast<std::uint32_t>(x + 6 * y); },
              [](int x, int) { return x == 0; }};
    return single_cur(make_dib(s), 6);
}

TEST(CursorFileMalformed, EveryBrokenFileIsRefusedAndLeavesOutputEmpty) {
    const Bytes good = base_8bit();
    // Each change works on a fresh copy, so no broken file carries over the damage of another.
    auto with = [&](const std::function<void(Bytes&)>& change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // Without the matching directory size, the file would already fail the check of the entry
    // against the file's length and never reach the checks on the image.
    auto truncated_image = [&](std::size_t image_size) {  // directory kept consistent
        return with([&](Bytes& b) {
            b.resize(DIB + image_size);
            set32(b, DIR_BYTES, static_cast<std::uint32_t>(image_size));
        });
    };
    const std::size_t table_end = 40 + 256 * 4;
    // The image ends at 1096 + 4 * 4 bytes. The two cases built on these offsets each drop exactly
    // one row, of 8 bytes from the colours or 4 from the mask.
    const std::size_t xor_end = table_end + 8 * 4;  // 6 bytes padded to 8, 4 rows
    Bitmap big = test_bitmap(300, 2);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"five bytes", Bytes(good.begin(), good.begin() + 5)},
        {"truncated directory", Bytes(good.begin(), good.begin() + 15)},
        {"second entry missing", with([](Bytes& b) { b[4] = 2; b.resize(22 + 10); })},
        {"reserved not zero", with([](Bytes& b) { b[0] = 1; })},
        {"type 1 (icon)", with([](Bytes& b) { b[2] = 1; })},
        {"count 0", with([](Bytes& b) { b[4] = 0; })},
        {"offset past end", with([&](Bytes& b) { set32(b, DIR_OFFSET, static_cast<std::uint32_t>(b.size() + 1)); })},
        {"offset plus size overflows", with([](Bytes& b) { set32(b, DIR_OFFSET, 0xFFFFFFF0u); })},
        {"size lie", with([&](Bytes& b) { set32(b, DIR_BYTES, static_cast<std::uint32_t>(b.size() - DIB + 1)); })},
        {"size 0", with([](Bytes& b) { set32(b, DIR_BYTES, 0); })},
        {"width 0 claiming 256 with 10 bytes", with([](Bytes& b) {
             // Zero stands for 256 in the directory, and the 10 bytes left do not even hold the
             // 40-byte header.
             b[6] = 0;
             b[7] = 0;
             set32(b, DIR_BYTES, 10);
             b.resize(DIB + 10);
         })},
        {"biWidth 0", with([](Bytes& b) { set32(b, BI_WIDTH, 0); })},
        {"biWidth negative", with([](Bytes& b) { set32(b, BI_WIDTH, 0xFFFFFFFAu); })},
        {"biWidth above maximum", single_cur(make_dib(solid_24_sized(257, 1)), 0)},
        {"biHeight 0", with([](Bytes& b) { set32(b, BI_HEIGHT, 0); })},
        {"biHeight odd", with([](Bytes& b) { set32(b, BI_HEIGHT, 7); })},
        {"biHeight negative", with([](Bytes& b) { set32(b, BI_HEIGHT, static_cast<std::uint32_t>(-8)); })},
        {"biHeight above maximum", single_cur(make_dib(solid_24_sized(1, 257)), 0)},
        {"biSize below 40", with([](Bytes& b) { set32(b, DIB, 12); })},
        {"biSize past end", with([](Bytes& b) { set32(b, DIB, 0x7FFFFFFF); })},
        {"biCompression 1", with([](Bytes& b) { set32(b, BI_COMPRESSION, 1); })},
        {"biBitCount 3", with([](Bytes& b) { b[BI_BITCOUNT] = 3; })},
        {"biBitCount 16", with([](Bytes& b) { b[BI_BITCOUNT] = 16; })},
        {"biClrUsed above 2^bits", with([](Bytes& b) {  // with the bytes for it
             // The table is one entry longer than 8 bits allow. The four added bytes keep the
             // image long enough, so the count itself has to be what is refused.
             set32(b, BI_CLRUSED, 257);
             b.insert(b.end(), 4, 0);
             set32(b, DIR_BYTES, static_cast<std::uint32_t>(b.size() - DIB));
         })},
        {"huge biClrUsed on 24-bit", with([](Bytes& b) {
             // The other depth alone would still fit: 24-bit rows of 6 pixels take 20 bytes, so 40
             // + 80 + 16 is well within the 1112 present. At four bytes an entry, this count does
             // not fit in 32 bits.
             b[BI_BITCOUNT] = 24;
             set32(b, BI_CLRUSED, 0xFFFFFFFFu);
         })},
        {"colour table past end", truncated_image(40 + 100 * 4)},
        {"truncated rows", truncated_image(table_end + 3 * 8)},
        {"truncated AND mask", truncated_image(xor_end + 3 * 4)},
        {"bad PNG", single_cur(Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5}, 32)},
        {"PNG above maximum side", single_cur(png_bytes(big), 0)},
    };
    for (const Case& c : cases) {
        // Starts out holding a plausible 3x3 image, so a refusal that forgets to clear the output
        // is noticed.
        CursorImage img{3, 3, 1, 1, std::vector<std::uint32_t>(9, 7)};
        EXPECT_FALSE(parse_cursor(c.bytes.data(), c.bytes.size(), img)) << c.name;
        EXPECT_EQ(img.width, 0) << c.name;
        EXPECT_EQ(img.height, 0) << c.name;
        EXPECT_EQ(img.hot_x, 0) << c.name;
        EXPECT_TRUE(img.argb.empty()) << c.name;
    }
    // The unbroken base parses, so each refusal above is down to its one change.
    CursorImage img;
    EXPECT_TRUE(parse_cursor(good.data(), good.size(), img));
}

// Cutting the image anywhere, with the directory agreeing on the shorter size, must
// be caught by the image checks themselves, for every depth and for PNG.
TEST(CursorFileMalformed, EveryTruncationOfTheImageIsRefused) {
    std::vector<Bytes> files;
    for (std::uint16_t bits : {1, 4, 8, 24, 32}) {
        std::vector<std::uint32_t> palette;
        if (bits <= 8)
            for (std::uint32_t i = 0; i < (1u << bits); ++i) palette.push_back(palette_colour(i));
        // Only refusal or acceptance is checked here, so the colours do not matter; the small size
        // keeps the number of cuts low.
        DibSpec s{5, 3, bits, palette, 0, [](int x, int) { return static_cast<std::uint32_t>(x); },
                  [](int, int y) { return y == 1; }};
        files.push_back(single_cur(make_dib(s), 5));
    }
    files.push_back(single_cur(png_bytes(test_bitmap(5, 3)), 5));
    for (const Bytes& good : files) {
        const std::size_t image_size = good.size() - DIB;
        // Runs from no image bytes at all up to one byte short of the whole.
        for (std::size_t n = 0; n < image_size; ++n) {
            Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(DIB + n));
            set32(b, DIR_BYTES, static_cast<std::uint32_t>(n));
            CursorImage img;
            // The depth is read from the whole file, since the cut one may end before that byte.
            // For the PNG it is no depth but 68, the D of its IHDR chunk name.
            ASSERT_FALSE(parse_cursor(b.data(), b.size(), img)) << "bits byte " << int(good[BI_BITCOUNT]) << " n=" << n;
            ASSERT_TRUE(img.argb.empty());
        }
        CursorImage img;
        EXPECT_TRUE(parse_cursor(good.data(), good.size(), img));
    }
}

// Any single byte of the headers set to an extreme value: whatever is accepted must
// still be a consistent image (and a sanitizer build checks that nothing is overread).
TEST(CursorFileMalformed, HeaderByteMutationsGiveConsistentResultsOnly) {
    const Bytes good = base_8bit();
    int accepted = 0, refused = 0;
    // Covers the file header, the directory entry and the DIB header, 62 bytes in all; the colour
    // table and rows are left alone.
    for (std::size_t i = 0; i < DIB + 40; ++i) {
        // In the top byte of a 32-bit field, 0x80 and above make it negative when read as signed.
        // Some values equal the byte already there, which simply parses the good file again.
        for (std::uint8_t v : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFE, 0xFF}) {
            Bytes b = good;
            b[i] = v;
            CursorImage img;
            if (!parse_cursor(b.data(), b.size(), img)) {
                ++refused;
                ASSERT_TRUE(img.argb.empty());
                continue;
            }
            ++accepted;
            ASSERT_GE(img.width, 1);
            ASSERT_LE(img.width, MAX_CURSOR_SIDE);
            ASSERT_GE(img.height, 1);
            ASSERT_LE(img.height, MAX_CURSOR_SIDE);
            ASSERT_EQ(img.argb.size(), static_cast<std::size_t>(img.width * img.height));
            // Changes to the hot spot bytes are accepted and rely on the clamping: 0x7F in the low
            // byte of hot_x asks for 127, in an image 6 wide.
            ASSERT_LT(img.hot_x, img.width);
            ASSERT_LT(img.hot_y, img.height);
        }
    }
    // Guards against a test that proves nothing: if all the files were refused, the checks on
    // accepted images would never run.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

// All checks here are EXPECTs, which do not leave the function, so the scratch directory is
// removed even after one fails.
TEST(CursorFileLoad, ReadsFilesWithEitherSeparatorAndRefusesMissingOrHugeOnes) {
    const auto dir = test_support::scratch_dir("cursor_file_test");
    const Bytes good = base_8bit();
    test_support::write_file(dir / "pointer.cur", good);
    std::string backslashed = (dir / "pointer.cur").string();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

    CursorImage img;
    EXPECT_TRUE(load_cursor_file((dir / "pointer.cur").string(), img));
    EXPECT_EQ(img.width, 6);
    CursorImage img2;
    EXPECT_TRUE(load_cursor_file(backslashed, img2));
    EXPECT_EQ(img2.argb, img.argb);

    // img still holds the image loaded above, so finding it empty shows that a failed load clears
    // it too.
    EXPECT_FALSE(load_cursor_file((dir / "missing.cur").string(), img));
    EXPECT_TRUE(img.argb.empty());
    EXPECT_FALSE(load_cursor_file(dir.string(), img));

    // Trailing bytes do not matter to the parser, so only the size decides here.
    Bytes padded = good;
    // Exactly 1 MiB, the largest size accepted; the one byte added below takes the file over the
    // limit.
    padded.resize(1024 * 1024, 0);
    test_support::write_file(dir / "limit.cur", padded);
    EXPECT_TRUE(load_cursor_file((dir / "limit.cur").string(), img));
    padded.push_back(0);
    test_support::write_file(dir / "huge.cur", padded);
    EXPECT_FALSE(load_cursor_file((dir / "huge.cur").string(), img));
    EXPECT_TRUE(img.argb.empty());

    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace diridodur::platform
