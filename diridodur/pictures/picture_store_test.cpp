/*
 * Checks the picture store with hand-worked coordinates, from descriptor text through to pixels on
 * a headless window. A drawing test usually paints canvas pixels with a position-dependent colour,
 * registers a rectangle over them, draws it, and reads the surface back to see which canvas pixel
 * landed where. The store is one static state shared by the whole process, so the fixture empties
 * it before each of its tests. The token and bit tests use no fixture, because they need neither a
 * window nor an empty picture table.
 */
#include "diridodur/pictures/picture_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/text.h"
#include "diridodur/pictures/picture_store_internal.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

// Black is also what a cleared canvas holds and what reads outside the canvas give, so a stray
// read shows up as a missing pattern colour.
constexpr Color BACKGROUND = 0;

// A colour per canvas position that is never black, so every copied or drawn pixel
// can be traced back to where it came from.
Color pattern(std::int32_t x, std::int32_t y) { return make_color(x, y, 0x80 | (x + y)); }

// Both corners are included and count from 1, as canvas positions do. Positions outside the canvas
// are dropped by set_canvas_pixel.
void paint_pattern(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    for (std::int32_t x = x1; x <= x2; ++x)
        for (std::int32_t y = y1; y <= y2; ++y) set_canvas_pixel(x, y, pattern(x, y));
}

// Gives each test an empty store and a 120 x 90 window; the centring answers expected below are
// worked from that size.
class PictureStore : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        // clear_pictures leaves the transparency switch alone, so it is turned off separately;
        // otherwise a test that left it on would make later draws skip pixels.
        transparency_off();
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // window.
        ASSERT_TRUE(open_main_window("pictures", 120, 90, 0));
    }

    // Every surface pixel is either the canvas pixel that should land there or black.
    static void expect_drawn(std::int32_t cx1, std::int32_t cy1, std::int32_t cx2, std::int32_t cy2, std::int32_t sx,
                             std::int32_t sy) {
        // Counts every mismatch but prints only the first five, so one shifted picture does not
        // flood the log with thousands of lines; the check after the loops still reports the
        // total.
        int wrong = 0;
        for (int y = 0; y < screen_height(); ++y)
            for (int x = 0; x < screen_width(); ++x) {
                // Maps the surface pixel back to the canvas pixel that should be there. With cx1 =
                // 2, cx2 = 30 and sx = 11, surface column 11 gives canvas 2 and column 39 gives
                // 30, while column 40 gives 31 and must be black.
                const std::int32_t cx = cx1 + (x - sx), cy = cy1 + (y - sy);
                const bool inside = cx >= cx1 && cx <= cx2 && cy >= cy1 && cy <= cy2;
                const Color want = inside ? pattern(cx, cy) : BACKGROUND;
                if (pixel_at(x, y) != want && wrong++ < 5)
                    ADD_FAILURE() << "surface (" << x << ", " << y << ") is " << std::hex << pixel_at(x, y) << ", want "
                                  << want;
            }
        EXPECT_EQ(wrong, 0);
    }
};

TEST(PictureStoreTokens, SplitAtTheFourSeparatorsIntoAtMostFifteenTokens) {
    struct Case {
        const char* text;
        std::vector<const char*> texts;  // tokens 1.. (the rest must be empty)
        // An empty list means the numbers are not checked; with a non-empty list, tokens beyond
        // its end must have the value 0.
        std::vector<std::int32_t> values;
    };
    // The values also pin the number rules. Leading blanks and tabs are accepted but a trailing
    // blank makes the whole token 0: " 7" is 7, " 255 " is 0. After an optional sign, $ starts
    // hexadecimal and % binary, so -$ff is -255 and %101 is 5. A number beyond 32 bits reads as 0
    // instead of wrapping.
    const Case cases[] = {
        {"Picture(palette,1,1,200,100,", {"Picture", "palette", "1", "1", "200", "100", ""}, {0, 0, 1, 1, 200, 100, 0}},
        {"Picture(logo.small,1,1,10,10,",
         {"Picture", "logo", "small", "1", "1", "10", "10", ""},
         {0, 0, 0, 1, 1, 10, 10, 0}},
        {"C(255,0,0)", {"C", "255", "0", "0", ""}, {0, 255, 0, 0, 0}},
        {"", {}, {}},
        {"BK( 255 , 7)", {"BK", " 255 ", " 7", ""}, {0, 0, 7, 0}},
        {"n(-$ff,%101,+7,1a,$,\t-3,12 ", {"n", "-$ff", "%101", "+7", "1a", "$", "\t-3", "12 "},
         {0, -255, 5, 7, 0, 0, -3, 0}},
        {"n(2147483647,2147483648,-2147483648)", {"n", "2147483647", "2147483648", "-2147483648", ""},
         {0, 2147483647, 0, INT32_MIN, 0}},
        // Fourteen separators: fifteen tokens, the last running to the end.
        {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o p", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o p"},
         {}},
        {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o)p", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"},
         {}},
        // The fifteenth separator ends the split: what follows is dropped.
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        parse_tokens(c.text);
        // Reads all fifteen slots, not just those listed, so a piece left behind by the previous
        // case would be caught.
        for (std::int32_t k = 1; k <= TOKEN_SLOTS; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            EXPECT_EQ(token_text(k), i < c.texts.size() ? c.texts[i] : "") << "token " << k;
            if (!c.values.empty()) {
                EXPECT_EQ(token_value(k), i < c.values.size() ? c.values[i] : 0) << "value " << k;
            }
        }
    }
    // The tables have 16 elements, 0 to 15, so index 16 would lie past their end; the accessors
    // test k before indexing.
    EXPECT_EQ(token_text(0), "");
    EXPECT_EQ(token_text(16), "");
    EXPECT_EQ(token_value(16), 0);
}

TEST(PictureStoreTokens, LongTextsAreSplitWhole) {
    const std::string name(150, 'n');
    // The word before the bracket is token 1 and the name token 2, so the four numbers are tokens
    // 3 to 6 and the last one, 7, is token 6.
    parse_tokens("Picture(" + name + ",4,5,6,7,");
    EXPECT_EQ(token_text(2), name);
    EXPECT_EQ(token_value(6), 7);
}

TEST(PictureStoreTokens, SetTokenValueWritesOneSlot) {
    parse_tokens("c(1,2,3)");
    // Token 3 is the text "2", since "c" is token 1. Only its value changes; the text table keeps
    // what was parsed.
    set_token_value(3, 77);
    set_token_value(16, 5);  // ignored
    EXPECT_EQ(token_value(2), 1);
    EXPECT_EQ(token_value(3), 77);
    EXPECT_EQ(token_text(3), "2");
}

TEST_F(PictureStore, LookupTakesTheLastMatchInAnyCaseAndLeavesTheRectangleOnAMiss) {
    register_picture("A", 10, 20, 30, 40);
    // Takes slot 2 although "A" already exists: registering never replaces an entry. The search
    // runs from the newest slot down, so this one hides slot 1.
    register_picture("a", 1, 2, 3, 4);
    register_picture("b", 5, 6, 7, 8);
    EXPECT_EQ(find_picture("A"), 2);
    EXPECT_EQ(current_picture_rect().x1, 1);
    EXPECT_EQ(find_picture("B"), 3);
    EXPECT_EQ(find_picture("nothing"), 0);
    // Still the rectangle of "b", because a miss returns before the current rectangle is touched.
    // It was registered as 5, 6, 7, 8, and a lookup takes one off the last two, giving 6 and 7.
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1, 5);
    EXPECT_EQ(r.y1, 6);
    EXPECT_EQ(r.x2, 6);
    EXPECT_EQ(r.y2, 7);
    EXPECT_EQ(find_picture(""), 0);
    EXPECT_EQ(find_picture("A "), 0);  // whole names only
}

TEST_F(PictureStore, DescriptorNumbersKeepTheirExtremes) {
    register_picture("edge", INT32_MIN, INT32_MAX, INT32_MIN, 0);
    EXPECT_EQ(find_picture("edge"), 1);
    // The lookup only noted which slot the token tables should be filled from; this first read
    // does the split.
    EXPECT_EQ(token_text(3), "-2147483648");
    EXPECT_EQ(token_text(4), "2147483647");
    EXPECT_EQ(token_text(7), "");
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1, INT32_MIN);
    EXPECT_EQ(r.y1, INT32_MAX);
    EXPECT_EQ(r.x2, INT32_MAX);  // value - 1 wraps around in 32 bits
    EXPECT_EQ(r.y2, -1);
}

TEST_F(PictureStore, AllSelectsTheLastIxoSizeAndHidesAPictureOfThatName) {
    // Takes a slot, but find_picture tests for "ALL" before it searches the table, so no lookup by
    // name reaches it.
    register_picture("all", 5, 5, 50, 50);
    // These sizes become x2 and y2 unchanged, without the one that is taken off for table entries:
    // 16 stays 16.
    set_ixo_size(16, 9);
    EXPECT_NE(find_picture("all"), 0);
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1, 1);
    EXPECT_EQ(r.y1, 1);
    EXPECT_EQ(r.x2, 16);
    EXPECT_EQ(r.y2, 9);
    EXPECT_EQ(find_picture("ALL"), ALL_PICTURE_AREA);
}

// The stored rectangle comes from a copy of the descriptor whose name is replaced by "_".
// "Picture(logo.small,1,2,10,11," is read as "Picture(_,1,2,10,11,", so tokens 3 to 6 are 1, 2,
// 10, 11 and a lookup gives 1, 2, 9, 10.
TEST_F(PictureStore, SeparatorsInANameKeepTheRectangle) {
    register_picture("logo.small", 1, 2, 10, 11);
    register_picture("./pics/a,b(c)", 3, 4, 5, 6);
    register_picture_descriptor("shot.2024", "Picture(shot.2024,7,8,9,10)");
    const struct {
        const char* name;
        PictureRect rect;
    } cases[] = {{"LOGO.SMALL", {1, 2, 9, 10}}, {"./pics/a,b(c)", {3, 4, 4, 5}}, {"shot.2024", {7, 8, 8, 9}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(find_picture(c.name), 0);
        const PictureRect r = current_picture_rect();
        EXPECT_EQ(r.x1, c.rect.x1);
        EXPECT_EQ(r.y1, c.rect.y1);
        EXPECT_EQ(r.x2, c.rect.x2);
        EXPECT_EQ(r.y2, c.rect.y2);
    }
    // The token tables still hold the descriptor as the parser splits it.
    find_picture("logo.small");
    // Here the original descriptor is split, so the dot in the name moves every number one token
    // along: 11 is token 7, not 6.
    EXPECT_EQ(token_text(1), "Picture");
    EXPECT_EQ(token_text(3), "small");
    EXPECT_EQ(token_value(7), 11);
    EXPECT_EQ(token_text(8), "");
    // Replaces the tables outright and cancels any split still owed by a lookup, so an earlier
    // find_picture cannot overwrite what was parsed.
    parse_tokens("x(9)");
    EXPECT_EQ(token_value(2), 9);
}

TEST_F(PictureStore, IxoShapedDescriptorsReadTheSameWay) {
    register_picture_descriptor("tile", "Picture(tile,2,2,18,18)");
    EXPECT_EQ(find_picture("TILE"), 1);
    // The entry reads as 2 to 17, since one is taken off 18, and SIZEX is the plain difference 17
    // - 2 = 15, one less than the number of columns drawn.
    EXPECT_EQ(picture_info("tile", "SIZEX"), 15);
    EXPECT_EQ(token_text(7), "");
}

TEST_F(PictureStore, GeometryAnswersForEveryKindOfEntry) {
    register_picture("bmp", 1, 1, 200, 100);          // a 200 x 100 BMP loaded at (0, 0)
    register_picture("ixo", 2, 2, 18, 18);            // a 16 x 16 ixo picture loaded at (2, 2)
    // Each copy shrinks by two in SIZEX and SIZEY. The source is 1 to 199, so 198 columns are
    // copied and 301 to 498 is registered; the lookup takes one off again, leaving 301 to 497 and
    // a size of 196.
    copy_picture("bmp", "copy", 300, 400);            // made from the BMP entry
    register_picture("neg", -5, -6, -1, -2);          // negative numbers survive the text
    struct Case {
        const char* name;
        const char* word;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"bmp", "SIZEX", 198},  {"bmp", "sizey", 98},   {"bmp", "X", 1},       {"bmp", "y", 1},
        {"bmp", "X2", 199},     {"bmp", "MAXX", 199},   {"bmp", "number", 199}, {"bmp", "MAXY", 99},
        {"bmp", "Y2", 99},      {"ixo", "SIZEX", 15},   {"ixo", "SIZEY", 15},  {"ixo", "X", 2},
        {"ixo", "X2", 17},      {"copy", "X", 301},     {"copy", "Y", 401},    {"copy", "SIZEX", 196},
        {"copy", "SIZEY", 96},  {"copy", "X2", 497},    {"neg", "X", -5},      {"neg", "Y2", -3},
        {"neg", "SIZEX", 3},    {"bmp", "WIDTH", 0},    {"bmp", "", 0},
        // Surface 120 x 90: CENTERX = 60 - (198 div 2) - 1 = -40, CENTERY = 45 - 49 - 1 = -5.
        {"bmp", "CENTERX", -40}, {"bmp", "CENTERY", -5}, {"bmp", "centerx2", 159}, {"bmp", "CENTERY2", 94},
        {"neg", "CENTERX", 64},  // 60 - (3 div 2) + 5
    };
    // Each call looks its picture up afresh, so the order of the cases does not matter. An unknown
    // or empty word answers 0, which a caller cannot tell from a real 0.
    for (const Case& c : cases) EXPECT_EQ(picture_info(c.name, c.word), c.answer) << c.name << " " << c.word;
}

TEST_F(PictureStore, CenterXOnASurface640Wide) {
    // The fixture's window is closed first. The centre is worked out from the screen size at the
    // time of the call: 320 - 99 / 2 - 0 = 320 - 49 = 271.
    close_main_window();
    ASSERT_TRUE(open_main_window("wide", 640, 480, 0));
    register_picture("p", 0, 0, 100, 50);  // x1 = 0, x2 = 99
    EXPECT_EQ(picture_info("p", "CENTERX"), 271);
    EXPECT_EQ(picture_info("p", "CENTERY"), 240 - 24);
}

TEST_F(PictureStore, BmpEntryDrawsFromItsSecondColumnAndRow) {
    paint_pattern(1, 1, 30, 20);
    register_picture("bmp", 1, 1, 30, 20);  // a 30 x 20 BMP at load position (0, 0)
    // The current rectangle is 1, 1, 29, 19 and drawing covers columns x1 + 1 to x2 + 1, that is 2
    // to 30. Canvas column 2 lands at 10 - 1 + 2 = 11; column 1 and row 1 are never shown.
    draw_picture("bmp", 10, 20);
    EXPECT_EQ(pixel_at(11, 21), pattern(2, 2));
    expect_drawn(2, 2, 30, 20, 11, 21);
}

TEST_F(PictureStore, IxoEntryDrawsAllItsPixels) {
    paint_pattern(1, 1, 20, 20);
    register_picture("ixo", 2, 2, 18, 18);
    // Starting the entry at 2 makes columns 3 to 18 the drawn ones, all 16 of them, with the first
    // at surface column 0 - 2 + 3 = 1.
    draw_picture("ixo", 0, 0);
    EXPECT_EQ(pixel_at(1, 1), pattern(3, 3));
    expect_drawn(3, 3, 18, 18, 1, 1);
}

TEST_F(PictureStore, CopyMadeEntryDrawsLikeABmpEntry) {
    paint_pattern(1, 1, 30, 20);
    register_picture("bmp", 1, 1, 30, 20);
    copy_picture("bmp", "copy", 40, 50);  // copies columns 2..29, rows 2..19 to 41.., 51..
    EXPECT_EQ(find_picture("copy"), 2);
    EXPECT_EQ(get_canvas_pixel(41, 51), pattern(2, 2));
    EXPECT_EQ(get_canvas_pixel(68, 68), pattern(29, 19));
    EXPECT_EQ(get_canvas_pixel(69, 51), 0u);  // the source's last column stays behind
    EXPECT_EQ(get_canvas_pixel(41, 69), 0u);  // and its last row
    // The copy's entry is 41, 51, 67, 67, and drawing again begins one column and row in. Canvas
    // columns 42 to 68 land at 5 - 41 + 42 = 6 up to 32.
    draw_picture("copy", 5, 5);
    EXPECT_EQ(pixel_at(6, 6), pattern(3, 3));  // canvas (42, 52) holds source (3, 3)
    EXPECT_EQ(pixel_at(32, 22), pattern(29, 19));
    EXPECT_EQ(pixel_at(33, 22), BACKGROUND);
    EXPECT_EQ(pixel_at(32, 23), BACKGROUND);
    EXPECT_EQ(pixel_at(5, 6), BACKGROUND);
}

TEST_F(PictureStore, OverlappingCopyReadsWhatItAlreadyWrote) {
    paint_pattern(1, 1, 6, 3);
    register_picture("row", 0, 0, 5, 3);  // x1 = 0, y1 = 0, x2 = 4, y2 = 2: columns 1..4, rows 1..2
    copy_picture("row", "shifted", 1, 0);
    // Column by column from the left: each target column is the next source column,
    // so the first column spreads to the right.
    for (std::int32_t x = 2; x <= 5; ++x)
        for (std::int32_t y = 1; y <= 2; ++y) EXPECT_EQ(get_canvas_pixel(x, y), pattern(1, y)) << x << "," << y;
    EXPECT_EQ(get_canvas_pixel(2, 3), pattern(2, 3));  // row 3 is not part of the copy
    // The copy registers x + 1 to x + 4, here 2 to 5, and the lookup takes one off the end.
    EXPECT_EQ(picture_info("shifted", "X"), 2);
    EXPECT_EQ(picture_info("shifted", "X2"), 4);
}

TEST_F(PictureStore, MissedNameDrawsThePreviousPictureAgainAtTheNewPlace) {
    paint_pattern(1, 1, 10, 10);
    register_picture("palette", 1, 1, 10, 10);
    draw_picture("palette", 0, 0);
    // draw_picture ignores the lookup's result and draws whatever rectangle is current, here still
    // the palette's. Canvas column 2 lands at 50 - 1 + 2 = 51.
    draw_picture("no such picture", 50, 40);
    EXPECT_EQ(pixel_at(51, 41), pattern(2, 2));
    EXPECT_EQ(pixel_at(59, 49), pattern(10, 10));
}

TEST_F(PictureStore, TransparentColourIsSkippedOnlyWhileTransparencyIsOn) {
    const Color key = make_color(123, 123, 0);
    paint_pattern(1, 1, 6, 6);
    set_canvas_pixel(3, 3, key);
    set_canvas_pixel(4, 3, key | 0x010000);  // differs in one bit: drawn
    register_picture("p", 1, 1, 6, 6);
    // A background that is neither black nor the key shows that a skipped pixel was left untouched
    // rather than painted black.
    clear_to_color(make_color(9, 9, 9));
    set_transparent_color(key);
    EXPECT_EQ(transparent_color(), key);
    draw_picture("p", 0, 0);
    EXPECT_EQ(pixel_at(2, 2), make_color(9, 9, 9));
    EXPECT_EQ(pixel_at(3, 2), key | 0x010000);
    EXPECT_EQ(pixel_at(1, 1), pattern(2, 2));
    // Only the switch changes; the colour is kept, and the key is now drawn like any other colour.
    transparency_off();
    EXPECT_EQ(transparent_color(), key);
    draw_picture("p", 0, 0);
    EXPECT_EQ(pixel_at(2, 2), key);
    // draw_picture has its own copy of the transparency test, so the single-pixel path is checked
    // separately.
    put_picture_pixel(100, 80, key);
    EXPECT_EQ(pixel_at(100, 80), key);
}

TEST_F(PictureStore, FillCoversTheDrawnColumnsOneRowHigher) {
    register_picture("p", 1, 1, 11, 6);  // drawn area 10 x 5 pixels
    const Color c = make_color(0, 200, 0);
    // The rectangle is 1, 1, 10, 5, so each line runs from row 30 to 30 + 5 - 1 = 34, and its end
    // point stays unpainted. Drawing the picture at the same place would cover rows 31 to 35.
    fill_picture_area("p", 20, 30, c);
    // Columns x + 1 .. x + 1 + (x2 - x1) = 21..30, rows y .. y + (y2 - y1) - 1 = 30..33.
    for (int y = 25; y < 40; ++y)
        for (int x = 15; x < 40; ++x) {
            const bool inside = x >= 21 && x <= 30 && y >= 30 && y <= 33;
            EXPECT_EQ(pixel_at(x, y), inside ? c : BACKGROUND) << x << "," << y;
        }
}

TEST_F(PictureStore, ClearEmptiesTheStoreButKeepsTransparencyAndTokens) {
    register_picture("a", 1, 1, 10, 10);
    set_canvas_pixel(1, 1, 0x123456);
    set_load_position(7, 8);
    set_ixo_size(3, 4);
    set_ixo_background(0x222222);
    set_transparent_color(0x010101);
    // Leaves the token tables owing the split of slot 1. clear_pictures has to settle that debt
    // before it empties the descriptors, or token 2 would read as empty below.
    find_picture("a");
    clear_pictures();
    EXPECT_EQ(find_picture("a"), 0);
    EXPECT_EQ(get_canvas_pixel(1, 1), 0u);
    EXPECT_EQ(load_position_x(), 0);
    EXPECT_EQ(load_position_y(), 0);
    EXPECT_EQ(ixo_horizontal_size(), 0);
    EXPECT_EQ(ixo_vertical_size(), 0);
    EXPECT_EQ(ixo_background(), 0u);
    const PictureRect r = current_picture_rect();
    EXPECT_EQ(r.x1 | r.y1 | r.x2 | r.y2, 0);
    EXPECT_EQ(transparent_color(), 0x010101u);
    EXPECT_EQ(token_text(2), "a");  // the last lookup's tokens stay
    register_picture("b", 1, 1, 2, 2);
    EXPECT_EQ(find_picture("b"), 1);
    // After a clear a missed name draws the zero rectangle: the single pixel canvas (1, 1).
    clear_pictures();
    // Set after the clear, which blackens the canvas too. The zero rectangle draws canvas column 0
    // + 1 and row 0 + 1 only, landing at 30 + 1 = 31.
    set_canvas_pixel(1, 1, 0x00AA00);
    draw_picture("none", 30, 30);
    EXPECT_EQ(pixel_at(31, 31), 0x00AA00u);
    EXPECT_EQ(pixel_at(32, 31), BACKGROUND);
    EXPECT_EQ(pixel_at(31, 32), BACKGROUND);
}

TEST_F(PictureStore, HundredAndFirstRegistrationIsRefusedWithACentredLine) {
    // Fills the table exactly to its limit, so the next registration is the first to be refused.
    for (int i = 1; i <= PICTURE_SLOTS; ++i) register_picture("p" + std::to_string(i), i, i, i + 5, i + 5);
    const std::int32_t line_before = text_y();
    register_picture("p101", 1, 1, 2, 2);
    EXPECT_EQ(find_picture("p101"), 0);
    EXPECT_EQ(find_picture("p100"), 100);
    EXPECT_EQ(find_picture("p1"), 1);
    EXPECT_GT(text_y(), line_before);  // the diagnostic went out as a line of text
    // Nothing else in this test draws, so any pixel that is not black belongs to the refusal
    // message.
    int lit = 0;
    for (Color p : hl::window_pixels().pixels) lit += p != BACKGROUND;
    EXPECT_GT(lit, 0);
}

TEST_F(PictureStore, CanvasAccessesOutsideItAreSkipped) {
    set_canvas_pixel(0, 1, 0xFFFFFF);
    // Rows lie one after another in memory, so without the range test column 2049 of row 1 would
    // land on column 1 of row 2.
    set_canvas_pixel(2049, 1, 0xFFFFFF);
    set_canvas_pixel(1, 1225, 0xFFFFFF);
    set_canvas_pixel(INT32_MIN, INT32_MAX, 0xFFFFFF);
    set_canvas_pixel(2048, 1224, 0x0000AA);
    EXPECT_EQ(get_canvas_pixel(2048, 1224), 0x0000AAu);
    EXPECT_EQ(get_canvas_pixel(0, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(2049, 1), 0u);
    EXPECT_EQ(get_canvas_pixel(1, 0), 0u);
    EXPECT_EQ(get_canvas_pixel(1, 1225), 0u);
    EXPECT_EQ(get_canvas_pixel(1, 1), 0u);
    EXPECT_EQ(canvas_row(0), nullptr);
    EXPECT_EQ(canvas_row(1225), nullptr);
    // The row pointer counts from 0, so element 2047 is column 2048.
    EXPECT_EQ(canvas_row(1224)[2047], 0x0000AAu);

    // A copy partly beyond the canvas writes only the part inside it.
    paint_pattern(1, 1, 5, 5);
    register_picture("src", 0, 0, 5, 5);
    // The source is 4 x 4, but only columns 2047 and 2048 and rows 1223 and 1224 exist to be
    // written. The entry still records the full size: 2047 to 2050, read back as 2047 to 2049.
    copy_picture("src", "edge", 2046, 1222);
    EXPECT_EQ(get_canvas_pixel(2047, 1223), pattern(1, 1));
    EXPECT_EQ(get_canvas_pixel(2048, 1224), pattern(2, 2));
    EXPECT_EQ(picture_info("edge", "X"), 2047);
    EXPECT_EQ(picture_info("edge", "X2"), 2049);

    // Huge and inverted rectangles end at once.
    register_picture("huge", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    const auto start = std::chrono::steady_clock::now();
    draw_picture("huge", 0, 0);
    fill_picture_area("huge", 0, 0, 0x777777);
    // The width, 2147483646 + 2147483648, wraps to -2 in 32 bits, so the copy loops do not run at
    // all.
    copy_picture("huge", "huge copy", 0, 0);
    copy_picture("huge", "huge copy", INT32_MIN, INT32_MAX);
    // The answer is not checked; the call only has to get through the arithmetic with extreme
    // numbers.
    picture_info("huge", "CENTERX2");
    // Read back as 100, 100, 0, 0: the column range 101 to 1 is empty, so nothing is drawn, and
    // the copy's width of -100 copies nothing.
    register_picture("inverted", 100, 100, 1, 1);
    draw_picture("inverted", 0, 0);
    fill_picture_area("inverted", 0, 0, 0x777777);
    copy_picture("inverted", "inverted copy", 10, 10);
    // A generous limit: it only has to catch a loop that walks the rectangle's billions of columns
    // instead of the clipped range.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(PictureStoreBits, ReverseBitsMirrorsTheByte) {
    EXPECT_EQ(reverse_bits(0x01), 0x80);
    EXPECT_EQ(reverse_bits(0x80), 0x01);
    EXPECT_EQ(reverse_bits(0xF0), 0x0F);
    EXPECT_EQ(reverse_bits(0x12), 0x48);
    EXPECT_EQ(reverse_bits(0x00), 0x00);
    EXPECT_EQ(reverse_bits(0xFF), 0xFF);
    for (int b = 0; b < 256; ++b) {
        const std::uint8_t r = reverse_bits(static_cast<std::uint8_t>(b));
        // Bit n of the result must equal bit 7 - n of the input, as in 0x12 (00010010) giving 0x48
        // (01001000). ASSERT ends the test at the first wrong bit, so a broken reversal is
        // reported once.
        for (int n = 0; n < 8; ++n) ASSERT_EQ((r >> n) & 1, (b >> (7 - n)) & 1) << b << " bit " << n;
    }
    EXPECT_EQ(picture_store_version(), "0.62");
}

}  // namespace
}  // namespace diridodur
