/*
 * Checks the fonts through their public calls: code pages, cell sizes, drawn pixels, the choice of
 * face, turned lines and the handle table. A typical test makes a font from a description, asks
 * text_extent for its cell, draws on a canvas of a known background and judges the pixels by
 * bounding box, by count or one by one. Expected positions are built from the measured extent or,
 * for em heights, from the face's own units read without the font table. That table is shared by
 * the whole process, so the fixture empties it before a test and releases the fonts the test made
 * afterwards.
 */
#include "diridodur/platform/text/font.h"

#ifndef _WIN32
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "diridodur/platform/text/code_page.h"

#ifdef _WIN32
// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#endif

namespace diridodur::platform {
namespace {

constexpr Color PAPER = 0x00203040;  // a background no text colour here equals
constexpr Color INK = 0x000000FF;
constexpr Color BACK = 0x0000FF00;

Bitmap canvas(std::int32_t w, std::int32_t h, Color fill = PAPER) {
    Bitmap b;
    b.width = w;
    b.height = h;
    // Both sides are widened before multiplying, so the pixel count is not worked out in 32 bits.
    // Neither side may be negative, since it would turn into a huge size here.
    b.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    return b;
}

// Rows are stored one after another from the top, with no padding. There is no range check, so
// callers keep x and y inside the bitmap.
Color at(const Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }

// Bounding box and count of the pixels that differ from `paper`; right and bottom excluded.
struct InkBox {
    // The box starts inside out, so the first differing pixel replaces all four sides. With no
    // such pixel the sides mean nothing, so look at count first. Starting from 1 << 30 rather than
    // the largest int keeps right - left of an empty box within an int.
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    int count = 0;
};

InkBox ink_box(const Bitmap& b, Color paper = PAPER) {
    InkBox box;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (at(b, x, y) != paper) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // One past the pixel, so that right - left is the width: a single pixel at x = 5
                // gives left 5, right 6.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
                ++box.count;
            }
    return box;
}

LogFont describe(const char* face, std::int32_t height, std::int32_t weight = 400) {
    LogFont lf;
    lf.height = height;
    lf.weight = weight;
    // A longer name is cut one byte short of the array, leaving its last byte untouched; a shorter
    // one is padded with zeros.
    std::strncpy(lf.face_name, face, sizeof lf.face_name - 1);
    return lf;
}

// The font table starts empty (other tests' fonts released), and fonts made by a test
// are released when it ends.
class FontTest : public ::testing::Test {
protected:
    // Releases the system font as well and forgets that it was tried, so the next system_font()
    // opens it afresh.
    void SetUp() override { reset_fonts(); }
    FontHandle make(const LogFont& lf) {
        const FontHandle f = create_font_indirect(lf);
        // A refused font (0) is not listed. A test that deletes a font itself also pops it from
        // the list, because the freed handle can be given out again and would then be listed
        // twice.
        if (f != 0) made.push_back(f);
        return f;
    }
    void TearDown() override {
        for (FontHandle f : made) delete_font(f);
    }
    std::vector<FontHandle> made;
};

// What the text looks like alone: drawn at (2, 2) on a canvas that fits it.
Bitmap picture(FontHandle f, std::string_view text) {
    // The margin is 2 pixels at the left and top and 6 at the right and bottom. The canvas size
    // follows the extent, so comparing the pixels of two pictures also tells apart texts whose
    // canvases hold different numbers of pixels. A bad handle has a zero extent and gives a blank
    // 8 by 8 picture.
    const TextExtent e = text_extent(f, text);
    Bitmap b = canvas(e.cx + 8, e.cy + 8);
    render_text(b, f, 2, 2, text, INK, false, 0);
    return b;
}

// Ascender, descender and em of the face fontconfig gives for a name, read straight
// from the file, to check the cell arithmetic against.
struct FaceUnits {
    long asc = 0, desc = 0, upem = 0;
};

#ifdef _WIN32
// On Windows the font mapper's face: its em square, and its ascent and descent read at
// one design unit per pixel.
FaceUnits face_units(const char* family, int weight) {
    // Stays all zero if a metrics call fails, which the caller sees as upem 0.
    FaceUnits u;
    HDC dc = CreateCompatibleDC(nullptr);
    // Fills otm for the face at a given height; a negative height asks GDI for an em of that many
    // pixels rather than a cell.
    auto metrics = [&](LONG height, OUTLINETEXTMETRICW& otm) {
        LOGFONTW lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        MultiByteToWideChar(1252, 0, family, -1, lf.lfFaceName, LF_FACESIZE);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        otm.otmSize = sizeof otm;
        const bool ok = GetOutlineTextMetricsW(dc, sizeof otm, &otm) != 0;
        // The old font goes back first, because GDI does not properly delete a font still selected
        // into a device context.
        SelectObject(dc, old);
        DeleteObject(font);
        return ok;
    };
    OUTLINETEXTMETRICW otm{};
    // The first call, at an arbitrary 100 pixels, only finds the em square. The second asks for an
    // em of exactly that many pixels, so that its ascent and descent come out in design units: for
    // an em square of 2048 the height passed is -2048.
    if (metrics(-100, otm) && metrics(-static_cast<LONG>(otm.otmEMSquare), otm))
        u = {otm.otmTextMetrics.tmAscent, otm.otmTextMetrics.tmDescent, static_cast<long>(otm.otmEMSquare)};
    DeleteDC(dc);
    return u;
}
#else
FaceUnits face_units(const char* family, int weight) {
    FaceUnits u;
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    // Both substitutions are needed before FcFontMatch: the first applies the user's
    // configuration, the second fills in what the pattern still lacks.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    // Points into the matched pattern, which owns the string, so m must outlive its use in
    // FT_New_Face.
    FcChar8* file = nullptr;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (m != nullptr && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && FT_Init_FreeType(&lib) == 0 &&
        FT_New_Face(lib, reinterpret_cast<const char*>(file), 0, &face) == 0) {
        // FreeType gives the descender as negative below the baseline; it is negated so that both
        // parts can be added up as heights.
        u = {face->ascender, -face->descender, face->units_per_EM};
        FT_Done_Face(face);
    }
    if (lib != nullptr) FT_Done_FreeType(lib);
    if (m != nullptr) FcPatternDestroy(m);
    FcPatternDestroy(p);
    return u;
}
#endif

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::lround would give -3.
long round_half_up(double v) { return static_cast<long>(std::floor(v + 0.5)); }

// ---- code pages ----

TEST(FontCodePage, LettersOfEachCharacterSet) {
    struct Case {
        std::uint8_t char_set, byte;
        char32_t expected;
    };
    // ANSI 0x80 is the euro sign, while the symbol set passes the same byte through unchanged. The
    // value 77 has no named constant here and must read like ANSI. The last two rows are bytes
    // their pages leave unassigned.
    const Case cases[] = {
        {ANSI_CHARSET, 0x41, U'A'},       {ANSI_CHARSET, 0xC1, 0x00C1},    {ANSI_CHARSET, 0x80, 0x20AC},
        {DEFAULT_CHARSET, 0x9C, 0x0153},  {GREEK_CHARSET, 0xC1, 0x0391},   {GREEK_CHARSET, 0xF9, 0x03C9},
        {RUSSIAN_CHARSET, 0xC0, 0x0410},  {RUSSIAN_CHARSET, 0xFF, 0x044F}, {ARABIC_CHARSET, 0xC7, 0x0627},
        {SYMBOL_CHARSET, 0xC1, 0x00C1},   {SYMBOL_CHARSET, 0x80, 0x0080},  {77, 0x80, 0x20AC},
        {ANSI_CHARSET, 0x81, UNDEFINED_CHAR}, {GREEK_CHARSET, 0xD2, UNDEFINED_CHAR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(byte_to_unicode(c.char_set, c.byte), c.expected)
            << "char set " << int(c.char_set) << " byte " << int(c.byte);
    // Below 0x80 these five sets must agree with ASCII, control codes included.
    for (std::uint8_t cs : {ANSI_CHARSET, GREEK_CHARSET, RUSSIAN_CHARSET, ARABIC_CHARSET, SYMBOL_CHARSET})
        for (int b = 0; b < 0x80; ++b) EXPECT_EQ(code_page(cs)[b], static_cast<char32_t>(b));
}

// ---- the system font ----

TEST_F(FontTest, SystemFontExtents) {
    const FontHandle sys = system_font();
    ASSERT_NE(sys, 0);
    // Empty text has no height either: text_extent returns a zero extent before it looks at the
    // cell.
    EXPECT_EQ(text_extent(sys, "").cx, 0);
    EXPECT_EQ(text_extent(sys, "").cy, 0);
    EXPECT_EQ(text_extent(sys, "A").cy, 16);
    EXPECT_GT(text_extent(sys, "A").cx, 0);
    // Advances simply add up: no kerning even for the classic kerning pairs.
    for (const char* s : {"AB", "AV", "To", "WA", "Ly", "Hello, world"}) {
        int sum = 0;
        // Measures one character at a time; text_extent adds up whole advances, so the parts must
        // match the whole to the pixel.
        for (const char* p = s; *p != 0; ++p) sum += text_extent(sys, std::string(1, *p)).cx;
        EXPECT_EQ(text_extent(sys, s).cx, sum) << s;
    }
    const LogFont d = font_description(sys);
    EXPECT_EQ(d.height, 16);
    EXPECT_EQ(d.weight, 700);
    EXPECT_STREQ(d.face_name, "DejaVu Sans");
}

TEST_F(FontTest, SystemFontIsNeverDeleted) {
    const FontHandle sys = system_font();
    // Handle 1 is turned away by delete_font and 0 stands for no font, so both calls must leave
    // the system font usable under the same handle.
    delete_font(sys);
    delete_font(0);
    EXPECT_EQ(system_font(), sys);
    EXPECT_EQ(text_extent(sys, "A").cy, 16);
}

// ---- heights ----

TEST_F(FontTest, PositiveHeightIsTheExactCellHeight) {
    // With DejaVu Sans, 116 and 269 are heights the plain proportion misses by one.
    for (const char* face : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
        for (int h : {1, 2, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 27, 31, 32, 40, 48, 55, 64, 100, 116,
                      269}) {
            const FontHandle f = make(describe(face, h));
            ASSERT_NE(f, 0);
            EXPECT_EQ(text_extent(f, "Ag").cy, h) << face << " height " << h;
            delete_font(f);
            // Already deleted above. The next round gets the same slot and handle again, so
            // leaving this one listed would have TearDown go over it repeatedly.
            made.pop_back();
        }
}

TEST_F(FontTest, NegativeHeightIsTheEmHeight) {
    const FaceUnits u = face_units("DejaVu Sans", 400);
    // Zero here means the face could not be read; stop before dividing by it.
    ASSERT_GT(u.upem, 0);
    for (int em : {6, 8, 10, 12, 13, 16, 20, 24, 32, 48, 64}) {
        const FontHandle f = make(describe("DejaVu Sans", -em));
        ASSERT_NE(f, 0);
        // Ascent and descent are rounded separately and then added, which can differ from rounding
        // their sum: parts of 14.6 and 3.6 pixels give 15 + 4 = 19, although 18.2 would round to
        // 18.
        const long expected = round_half_up(double(u.asc) * em / u.upem) + round_half_up(double(u.desc) * em / u.upem);
        EXPECT_EQ(text_extent(f, "A").cy, expected) << "em " << em;
        // The em is larger than the letters: a capital fits well within it, standing on
        // the baseline, which lies the rounded ascender below the cell top (drawn at y = 2).
        const InkBox box = ink_box(picture(f, "H"));
        // The bottom of the box is excluded, so for a letter standing on the baseline it equals
        // the baseline's own y.
        EXPECT_EQ(box.bottom, 2 + round_half_up(double(u.asc) * em / u.upem)) << "em " << em;
        EXPECT_LT(box.bottom - box.top, em) << "em " << em;
        EXPECT_GT(box.bottom - box.top, em / 2) << "em " << em;
        delete_font(f);
        made.pop_back();
    }
}

TEST_F(FontTest, ZeroHeightIsTheDefaultCellAndHugeHeightsAreClamped) {
    const FontHandle zero = make(describe("DejaVu Sans", 0));
    ASSERT_NE(zero, 0);
    // Height 0 gives the same 16-pixel cell as the system font.
    EXPECT_EQ(text_extent(zero, "x").cy, 16);

    const FontHandle huge = make(describe("DejaVu Sans", 10000));
    ASSERT_NE(huge, 0);
    // A cell height of 10000 comes down to 1000; the width is checked too, so that the letters are
    // shown to shrink with the cell.
    EXPECT_EQ(text_extent(huge, "W").cy, 1000);
    EXPECT_LT(text_extent(huge, "W").cx, 2000);

    // The smallest 32-bit value has no positive counterpart in 32 bits, so a plain sign change of
    // the height would overflow.
    for (std::int32_t h : {-10000, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        const FontHandle f = make(describe("DejaVu Sans", h));
        ASSERT_NE(f, 0) << h;
        const TextExtent e = text_extent(f, "W");
        EXPECT_GT(e.cy, 0);
        // The bound lies above 1000 because a negative height sets the em, and ascent plus descent
        // may come to more than the em.
        EXPECT_LE(e.cy, 1300) << h;
        Bitmap b = canvas(64, 64);
        render_text(b, f, -500, -500, "W", INK, true, BACK);  // must stay inside the bitmap
    }
}

// ---- rendering ----

TEST_F(FontTest, MonochromeTextStaysInItsCellInPureTextColour) {
    const FontHandle sys = system_font();
    const LogFont plain = describe("DejaVu Serif", 23);
    for (const FontHandle f : {sys, make(plain)}) {
        // Letters with descenders, a leading and a trailing overhang, and an underscore: the
        // shapes likeliest to leave the cell.
        const std::string text = "Hg,jy|{Q}_";
        const TextExtent e = text_extent(f, text);
        // Leaves 20 pixels of background on each side of the cell, so that ink outside it is seen
        // rather than clipped.
        Bitmap b = canvas(e.cx + 40, e.cy + 40);
        render_text(b, f, 20, 20, text, INK, false, 0);
        const InkBox box = ink_box(b);
        EXPECT_GT(box.count, 20);
        EXPECT_GE(box.left, 20);
        EXPECT_GE(box.top, 20);
        EXPECT_LE(box.right, 20 + e.cx);
        EXPECT_LE(box.bottom, 20 + e.cy);
        for (Color c : b.pixels) ASSERT_TRUE(c == PAPER || c == INK) << std::hex << c;
    }
}

TEST_F(FontTest, AntialiasedTextBlendsEdges) {
    LogFont lf = describe("DejaVu Sans", 20);
    lf.quality = ANTIALIASED_QUALITY;
    const Bitmap smooth = picture(make(lf), "Wavy");
    lf.quality = 0;
    const Bitmap mono = picture(make(lf), "Wavy");
    int blended = 0;
    // A pixel that is neither background nor text colour must be a mix of the two, as this text is
    // drawn without a background fill.
    for (Color c : smooth.pixels) blended += (c != PAPER && c != INK);
    EXPECT_GT(blended, 10);
    for (Color c : mono.pixels) ASSERT_TRUE(c == PAPER || c == INK);
}

TEST_F(FontTest, OpaqueFillsExactlyTheCell) {
    for (const FontHandle f : {system_font(), make(describe("DejaVu Sans Mono", 19))}) {
        const std::string text = "Opaque text, gj";
        const TextExtent e = text_extent(f, text);
        Bitmap b = canvas(e.cx + 30, e.cy + 30);
        render_text(b, f, 11, 7, text, INK, true, BACK);
        int ink = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                // The cell excludes its right and bottom edges: with cx = 100 the last filled
                // column is 110, not 111.
                const bool inside = x >= 11 && x < 11 + e.cx && y >= 7 && y < 7 + e.cy;
                const Color c = at(b, x, y);
                if (inside) ASSERT_TRUE(c == BACK || c == INK) << x << "," << y;
                else ASSERT_EQ(c, PAPER) << x << "," << y;
                ink += c == INK;
            }
        // Without this, a plain filled rectangle with no letters would pass.
        EXPECT_GT(ink, 30);
    }
}

TEST_F(FontTest, TextMovesWithItsPosition) {
    const FontHandle f = system_font();
    Bitmap a = canvas(120, 60);
    Bitmap b = canvas(120, 60);
    render_text(a, f, 5, 4, "Move me", INK, true, BACK);
    render_text(b, f, 5 + 13, 4 + 21, "Move me", INK, true, BACK);
    // Only the part both canvases hold is compared: a pixel of a at (x, y) must turn up in b at (x
    // + 13, y + 21), for x up to 106 and y up to 38.
    for (int y = 0; y + 21 < 60; ++y)
        for (int x = 0; x + 13 < 120; ++x) ASSERT_EQ(at(a, x, y), at(b, x + 13, y + 21)) << x << "," << y;
}

// Text hanging over any edge looks like the matching part of a larger canvas.
TEST_F(FontTest, EdgesClipLikeALargerCanvas) {
    const FontHandle f = make(describe("DejaVu Sans", 30));
    const std::string text = "Edgy Wg";
    const TextExtent e = text_extent(f, text);
    // The large canvas has this much extra on each side, so its inner 60 by 30 pixels correspond
    // to the small one: text at (-7, -5) is drawn there at (193, 195).
    const int pad = 200;
    struct Case {
        int x, y;
    };
    // In turn: over the top left corner, all but the last three columns off the left, all but the
    // last two rows off the top, then over the right and bottom edges.
    const Case cases[] = {{-7, -5}, {-e.cx + 3, 4}, {30, -e.cy + 2}, {50, 15}, {5, 15}, {-3, 25}};
    for (const Case& c : cases) {
        Bitmap small = canvas(60, 30);
        Bitmap big = canvas(60 + 2 * pad, 30 + 2 * pad);
        render_text(small, f, c.x, c.y, text, INK, true, BACK);
        render_text(big, f, c.x + pad, c.y + pad, text, INK, true, BACK);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(at(small, x, y), at(big, x + pad, y + pad)) << c.x << "," << c.y << " at " << x << "," << y;
    }
}

TEST_F(FontTest, FarOutsideDrawsNothing) {
    LogFont turned = describe("DejaVu Sans", 20);
    // An eighth of a turn, as the unit is a tenth of a degree; turned text is included because it
    // must be clipped as well.
    turned.escapement = 450;
    const FontHandle fonts[] = {system_font(), make(turned)};
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    const std::string long_text(100000, 'W');
    for (const FontHandle f : fonts)
        for (std::int32_t x : {lo, lo + 5, -100000, 100000, hi - 5, hi})
            for (std::int32_t y : {lo + 5, -5000, 5000, hi}) {
                Bitmap b = canvas(40, 30);
                render_text(b, f, x, y, "far away", INK, true, BACK);
                // From x = -100000 this line reaches across the canvas's columns, so for the
                // unturned font only y keeps it out of sight.
                render_text(b, f, x, y, long_text, INK, true, BACK);
                ASSERT_EQ(ink_box(b).count, 0) << x << "," << y;
            }
}

TEST_F(FontTest, LongTextEmptyTextAndBadTargets) {
    const FontHandle f = system_font();
    const std::string long_text(100000, 'i');
    EXPECT_EQ(text_extent(f, long_text).cx, 100000 * text_extent(f, "i").cx);
    Bitmap b = canvas(50, 20);
    render_text(b, f, -3, 0, long_text, INK, true, BACK);
    for (int x = 0; x < 50; ++x) EXPECT_NE(at(b, x, 0), PAPER);  // the background spans the canvas

    Bitmap c = canvas(50, 20);
    // Empty text draws nothing even in opaque mode, since its cell has no width to fill.
    render_text(c, f, 0, 0, "", INK, true, BACK);
    render_text(c, 0, 0, 0, "text", INK, true, BACK);
    // Neither 0 nor a handle with no font behind it may draw, not even the background.
    render_text(c, 9999, 0, 0, "text", INK, true, BACK);
    EXPECT_EQ(ink_box(c).count, 0);
    EXPECT_EQ(text_extent(0, "text").cx, 0);
    EXPECT_EQ(text_extent(-4, "text").cy, 0);

    Bitmap empty;
    render_text(empty, f, 0, 0, "text", INK, true, BACK);
    Bitmap lying;  // dimensions that promise more pixels than it has
    // 100 by 100 promises 10000 pixels where 10 exist, so drawing by the dimensions alone would
    // write past the vector.
    lying.width = 100;
    lying.height = 100;
    lying.pixels.resize(10);
    render_text(lying, f, 0, 0, "text", INK, true, BACK);
    EXPECT_EQ(lying.pixels.size(), 10u);
}

// ---- faces ----

TEST_F(FontTest, UnknownFaceFallsBackToAWorkingFont) {
    // The last name is not valid UTF-8, so the name lookup must cope with arbitrary bytes.
    for (const char* name : {"No Such Face At All", "", "\xFF\xFE\x80 odd bytes"}) {
        const FontHandle f = make(describe(name, 18));
        ASSERT_NE(f, 0) << name;
        EXPECT_EQ(text_extent(f, "A").cy, 18);
        EXPECT_GT(ink_box(picture(f, "Fallback")).count, 20);
    }
    LogFont unterminated = describe("", 18);
    // Overwrites the terminating zero too, so the name has to be read with the array's size as its
    // limit.
    std::memset(unterminated.face_name, 'Z', sizeof unterminated.face_name);
    EXPECT_NE(make(unterminated), 0);
}

TEST_F(FontTest, WeightAndSlantChangeTheLetters) {
    const Bitmap normal = picture(make(describe("DejaVu Sans", 24, 400)), "Weighty");
    const Bitmap bold = picture(make(describe("DejaVu Sans", 24, 700)), "Weighty");
    const Bitmap dflt = picture(make(describe("DejaVu Sans", 24, 0)), "Weighty");
    // Bold must have over a quarter more ink: with 400 pixels in the normal text it needs more
    // than 500.
    EXPECT_GT(ink_box(bold).count, ink_box(normal).count * 5 / 4);
    // Weight 0 leaves the choice open and must give the very same pixels as 400.
    EXPECT_EQ(dflt.pixels, normal.pixels);
    LogFont slanted = describe("DejaVu Sans", 24, 400);
    slanted.italic = 1;
    EXPECT_NE(picture(make(slanted), "Weighty").pixels, normal.pixels);
}

TEST_F(FontTest, CharacterSetChoosesTheGlyph) {
    LogFont lf = describe("DejaVu Sans", 20);
    // The three descriptions differ only in the character set, so any difference between the
    // pictures comes from the byte's mapping.
    const FontHandle ansi = make(lf);
    lf.char_set = GREEK_CHARSET;
    const FontHandle greek = make(lf);
    lf.char_set = RUSSIAN_CHARSET;
    const FontHandle russian = make(lf);
    ASSERT_TRUE(ansi && greek && russian);
    EXPECT_NE(picture(greek, "\xC1").pixels, picture(ansi, "\xC1").pixels);     // Alpha, not A-acute
    EXPECT_NE(picture(greek, "\xD3").pixels, picture(ansi, "\xD3").pixels);     // Sigma, not O-acute
    EXPECT_NE(picture(russian, "\xC6").pixels, picture(ansi, "\xC6").pixels);   // Zhe, not AE
    EXPECT_EQ(picture(greek, "Ab").pixels, picture(ansi, "Ab").pixels);         // ASCII is shared
    // Guards against the comparisons above passing merely because the Greek letter came out blank.
    EXPECT_GT(ink_box(picture(greek, "\xC1")).count, 10);
}

TEST_F(FontTest, FixedPitchFamilyGivesEqualAdvances) {
    // With no face name, only the pitch and family byte can lead to a fixed-pitch face.
    LogFont lf = describe("", 16);
    lf.pitch_and_family = 0x31;  // fixed pitch, modern
    const FontHandle f = make(lf);
    ASSERT_NE(f, 0);
    EXPECT_EQ(text_extent(f, "i").cx, text_extent(f, "W").cx);
}

TEST_F(FontTest, UnderlineAndStrikeOutSpanTheText) {
    LogFont lf = describe("DejaVu Sans", 24);
    const FontHandle plain = make(lf);
    lf.underline = 1;
    const FontHandle under = make(lf);
    // Cleared again so that the third font has the strike-out line alone.
    lf.underline = 0;
    lf.strike_out = 1;
    const FontHandle strike = make(lf);
    const std::string text = "i i";  // gaps where no letter fills a row
    // The plain font's extent serves for all three, so the added lines must not change the
    // advances.
    const TextExtent e = text_extent(plain, text);
    // Returns the rows whose every pixel across the text's width is ink. Text starts at x = 2, and
    // the outermost column on each side must stay blank, so a line running two pixels too far is
    // caught.
    auto full_rows = [&](FontHandle f) {
        Bitmap b = canvas(e.cx + 4, e.cy);
        render_text(b, f, 2, 0, text, INK, false, 0);
        std::vector<int> rows;
        for (int y = 0; y < b.height; ++y) {
            int n = 0;
            for (int x = 2; x < 2 + e.cx; ++x) n += at(b, x, y) == INK;
            if (n == e.cx) rows.push_back(y);
            EXPECT_EQ(at(b, 0, y), PAPER);
            EXPECT_EQ(at(b, e.cx + 3, y), PAPER);
        }
        return rows;
    };
    EXPECT_TRUE(full_rows(plain).empty());
    const std::vector<int> u = full_rows(under);
    const std::vector<int> s = full_rows(strike);
    ASSERT_FALSE(u.empty());
    ASSERT_FALSE(s.empty());
    // y counts downwards and the text is drawn at y = 0: in a 24-pixel cell the underline must
    // start below row 18 and the strike-out line must end above it.
    EXPECT_GT(u.front(), e.cy * 3 / 4);  // below the baseline
    EXPECT_LT(s.back(), e.cy * 3 / 4);   // through the letters
}

// ---- escapement ----

// Each quarter turn swings the cell around its top-left corner (40, 40); the ink of a
// wide, short text stays within the turned cell.
TEST_F(FontTest, EscapementTurnsTheLine) {
    struct Case {
        std::int32_t tenths;
        // For 900 the row 0, -1, 1, 0 puts the cell at x 200 .. 200 + cy and y 200 - cx .. 200:
        // the line runs upwards from the corner. A positive angle turns counterclockwise, so -900
        // shares its row with 2700.
        int left, top, right, bottom;  // the turned cell, in units of (cx, cy): -1, 0 or 1
        bool tall;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 1, false},     {900, 0, -1, 1, 0, true},   {1800, -1, -1, 0, 0, false},
        {2700, -1, 0, 0, 1, true},  {3600, 0, 0, 1, 1, false},  {-900, -1, 0, 0, 1, true},
    };
    const std::string text = "WWWWWW";
    for (const Case& c : cases) {
        LogFont lf = describe("DejaVu Sans", 20);
        lf.escapement = c.tenths;
        const FontHandle f = make(lf);
        ASSERT_NE(f, 0);
        const TextExtent e = text_extent(f, text);
        Bitmap b = canvas(400, 400);
        render_text(b, f, 200, 200, text, INK, false, 0);
        const InkBox box = ink_box(b);
        ASSERT_GT(box.count, 50) << c.tenths;
        const int w = box.right - box.left, h = box.bottom - box.top;
        // Six wide letters make the line much longer than it is high, so a factor of two settles
        // which way it runs without exact sizes.
        EXPECT_EQ(h > 2 * w, c.tall) << c.tenths;
        EXPECT_EQ(w > 2 * h, !c.tall) << c.tenths;
        const int along = c.tall ? e.cy : e.cx;  // horizontal size of the turned cell
        const int across = c.tall ? e.cx : e.cy;
        // Turning may round an edge either way, hence the one pixel of slack on each side.
        EXPECT_GE(box.left, 200 + std::min(c.left, c.right) * along - 1) << c.tenths;
        EXPECT_LE(box.right, 200 + std::max(c.left, c.right) * along + 1) << c.tenths;
        EXPECT_GE(box.top, 200 + std::min(c.top, c.bottom) * across - 1) << c.tenths;
        EXPECT_LE(box.bottom, 200 + std::max(c.top, c.bottom) * across + 1) << c.tenths;
    }
}

TEST_F(FontTest, TurnedOpaqueTextFillsTheTurnedCell) {
    LogFont lf = describe("DejaVu Sans", 20);
    lf.escapement = 900;
    const FontHandle f = make(lf);
    const TextExtent e = text_extent(f, "Up we go");
    Bitmap b = canvas(100, 200);
    render_text(b, f, 30, 180, "Up we go", INK, true, BACK);
    // Turned a quarter, the cell is x 30 .. 30+cy, y 180-cx .. 180.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const bool inside = x >= 30 && x < 30 + e.cy && y >= 180 - e.cx && y < 180;
            if (inside) ASSERT_TRUE(at(b, x, y) == BACK || at(b, x, y) == INK) << x << "," << y;
            else ASSERT_EQ(at(b, x, y), PAPER) << x << "," << y;
        }
    EXPECT_GT(ink_box(b, BACK).count, 0);

    // The extent is measured along the unturned line, so e from the quarter-turned font still
    // holds for this one.
    lf.escapement = 300;  // an odd angle: background and letters stay within the turned cell's bounds
    const FontHandle g = make(lf);
    Bitmap c = canvas(300, 300);
    render_text(c, g, 100, 150, "Up we go", INK, true, BACK);
    const InkBox box = ink_box(c);
    // The bounds come from the turned corners. For cx = 100 and cy = 20 at 30 degrees, the right
    // edge lies 86.6 + 10 = 96.6 beyond the corner, the top 50 above it and the bottom 17.3 below
    // it.
    const double a = 30 * 3.14159265358979 / 180, cx = e.cx, cy = e.cy;
    EXPECT_GE(box.left, 100 - 1);
    EXPECT_LE(box.right, 100 + std::lround(cx * std::cos(a) + cy * std::sin(a)) + 1);
    EXPECT_GE(box.top, 150 - std::lround(cx * std::sin(a)) - 1);
    EXPECT_LE(box.bottom, 150 + std::lround(cy * std::cos(a)) + 1);
    int back = 0, ink = 0;
    for (Color p : c.pixels) back += p == BACK, ink += p == INK;
    // Turning keeps the cell's area at about cx * cy; half of it is asked for, as the letters
    // cover part of the background.
    EXPECT_GT(back, cx * cy / 2);
    EXPECT_GT(ink, 50);
}

// ---- the table ----

TEST_F(FontTest, FullTableRefusesAndDeleteFreesASlot) {
    const LogFont lf = describe("DejaVu Sans", 12);
    // These fonts bypass the fixture's make(), so the test deletes them itself at the end.
    std::vector<FontHandle> all;
    // The limit ends the loop even if the table never refuses.
    for (int i = 0; i < MAX_FONTS + 5; ++i) {
        const FontHandle f = create_font_indirect(lf);
        if (f == 0) break;
        all.push_back(f);
    }
    EXPECT_EQ(static_cast<int>(all.size()), MAX_FONTS);  // the system font takes no slot
    EXPECT_EQ(create_font_indirect(lf), 0);
    std::vector<FontHandle> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal handles would be neighbours; reaching the end means that no handle was
    // given out twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The system font can still be made while the table is full, because its slot is not among
    // those searched for new fonts.
    EXPECT_EQ(std::count(all.begin(), all.end(), system_font()), 0);

    const FontHandle freed = all[10];
    delete_font(freed);
    // A released handle reads as no font: zero extent and an empty description.
    EXPECT_EQ(text_extent(freed, "A").cx, 0);
    EXPECT_EQ(font_description(freed).height, 0);
    // Differs from the old font in face, height and character set, so anything left over in the
    // reused slot would show below.
    LogFont other = describe("DejaVu Serif", 30);
    other.char_set = GREEK_CHARSET;
    const FontHandle again = create_font_indirect(other);
    EXPECT_NE(again, 0);
    EXPECT_EQ(text_extent(again, "A").cy, 30);
    const LogFont d = font_description(again);
    EXPECT_EQ(d.char_set, GREEK_CHARSET);
    EXPECT_STREQ(d.face_name, "DejaVu Serif");
    // The one freed slot is taken again, so the table must be full once more.
    EXPECT_EQ(create_font_indirect(lf), 0);
    all[10] = again;
    for (FontHandle f : all) delete_font(f);
    EXPECT_EQ(text_extent(all[0], "A").cy, 0);
}

}  // namespace
}  // namespace diridodur::platform
