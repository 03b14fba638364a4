/*
 * Writes ixo texts to disk, loads them and checks what is left behind: canvas pixels, the
 * registered entry, the sizes, background and tokens in the picture store, the current colour and
 * the message boxes. Except for the missing-file test, the tests go through load(), which paints a
 * marker colour around the load position before calling the reader, so an untouched pixel can be
 * told from a painted one. The store and the reader keep state between loads. SetUp therefore
 * resets both, and tests that run a table of cases clear the store again before each case.
 */
#include "diridodur/pictures/ixo_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "diridodur/graphics/drawing.h"
#include "diridodur/pictures/ixo_reader_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // the ixo size, background and tokens the reader leaves
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/graphics/base_directory.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

const Color RED = make_color(255, 0, 0);
const Color WHITE = make_color(255, 255, 255);
const Color MARK = make_color(1, 2, 3);  // what the canvas holds before a load

class IxoReader : public test_support::HeadlessTest {
protected:
    // Both resets are needed: clear_pictures drops entries, sizes and background but keeps the
    // current colour, which only reset_ixo_reader_state puts back to 0. The old directory is saved
    // before the change because the reader opens its files relative to the current one.
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        reset_ixo_reader_state();
        previous_dir = platform::current_directory();
        dir = test_support::scratch_dir("ixo_reader");
        ASSERT_TRUE(platform::set_current_directory(dir.string()));
    }
    void TearDown() override {
        // Leaves the scratch folder before deleting it, since Windows does not remove a directory
        // that is some process's current one.
        platform::set_current_directory(previous_dir);
        std::filesystem::remove_all(dir);
    }

    void write(const std::string& name, const std::string& text) {
        test_support::write_file(dir / (name + ".ixo"), test_support::Bytes(text.begin(), text.end()));
    }
    // Writes the text as t.ixo, marks the canvas around the load position and loads it.
    void load(const std::string& text, std::int32_t lx = 10, std::int32_t ly = 20) {
        write("t", text);
        // Wide bounds: a load position near the 32-bit limits must not overflow them.
        for (std::int64_t x = std::int64_t{lx} - 2; x <= std::int64_t{lx} + 60; ++x)
            for (std::int64_t y = std::int64_t{ly} - 2; y <= std::int64_t{ly} + 60; ++y)
                if (x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)
                    set_canvas_pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), MARK);
        // Counted just before the load, so new_messages returns only the boxes this load opens. A
        // test that calls load_ixo_picture itself has to set boxes_before on its own.
        boxes_before = hl::message_boxes().size();
        set_load_position(lx, ly);
        load_ixo_picture("t");
    }
    // Reads from boxes_before to the end of the recorded boxes and checks caption and style on the
    // way. A test that never calls it does not notice an unexpected message.
    std::vector<std::string> new_messages() const {
        std::vector<std::string> out;
        for (std::size_t i = boxes_before; i < hl::message_boxes().size(); ++i) {
            const hl::MessageBoxRecord& box = hl::message_boxes()[i];
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.style, platform::MB_TASKMODAL + platform::MB_ICONEXCLAMATION + platform::MB_OK);
            out.push_back(box.text);
        }
        return out;
    }
    // The stored rectangle of the newest entry named t: the current rectangle plus one
    // at the right and bottom.
    static PictureRect entry() {
        // 0 means no such name. The added one turns the inclusive far corner into load position
        // plus size: a 2 x 2 picture loaded at (2, 2) has the current rectangle 2, 2, 3, 3 and
        // comes back as 2, 2, 4, 4.
        EXPECT_NE(find_picture("t"), 0);
        PictureRect r = current_picture_rect();
        ++r.x2;
        ++r.y2;
        return r;
    }

    std::string previous_dir;
    std::filesystem::path dir;
    std::size_t boxes_before = 0;
};

const std::string INVALID_ID = "Could not open file t.ixo,it contains an invalid id";

// Picture coordinates start at 1 and are added to the load position, so with a load at (2, 2) the
// pixel P(1,1) lands on canvas (3, 3) and P(2,2) on (4, 4). The other two pixels show the
// background that WIDTH filled in.
TEST_F(IxoReader, TheExamplesInAllThreeVersionsGiveTheSameTwoByTwoPicture) {
    // In the ixo2 text the hex escapes end at the comma, the i and the brace, because none of
    // these is a hex digit. A c right after an escape would be swallowed by it.
    const char* files[] = {
        "{*kind=ixo*[BK(255,255,255)][LENGTH(2)][WIDTH(2)][C(255,0,0)][P(1,1)][P(2,2)]}",
        "{*kind=ixo1*[BK(255,255,255)][LENGTH(2)][WIDTH(2)]&c255,0,0p1,1p2,2}",
        "{*kind=ixo2*[BK(255,255,255)][LENGTH(2)][WIDTH(2)]&c255,0,0i\x01,\x01i\x02,\x02}",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        clear_pictures();
        load(text, 2, 2);
        EXPECT_TRUE(new_messages().empty());
        EXPECT_EQ(get_canvas_pixel(3, 3), RED);
        EXPECT_EQ(get_canvas_pixel(4, 4), RED);
        EXPECT_EQ(get_canvas_pixel(4, 3), WHITE);
        EXPECT_EQ(get_canvas_pixel(3, 4), WHITE);
        EXPECT_EQ(get_canvas_pixel(5, 3), MARK);  // nothing beyond the picture
        EXPECT_EQ(get_canvas_pixel(3, 5), MARK);
        // The capital T shows that lookup ignores case; the index is 1 again for each version
        // because the store was cleared before the load.
        EXPECT_EQ(find_picture("T"), 1);
        const PictureRect r = entry();
        EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{2, 2, 4, 4}));
        // SIZEX is the last column's offset, one less than the width: 1 for a picture 2 wide.
        EXPECT_EQ(picture_info("t", "SIZEX"), 1);
        EXPECT_EQ(ixo_current_color(), RED);
    }
}

// Statements and their words: what each file sets, and the message it gives.
TEST_F(IxoReader, StatementsSizesAndIdentifiers) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t w, h;  // the size registered (the previous file left 7 x 5)
        std::vector<std::string> messages;
    };
    // LENGTH gives w and WIDTH gives h. In version ixo a ] also ends a value, so WIDTH(3] is 3; in
    // ixo1 it becomes part of the token, which then reads as 0. That 0 differs from the 5 set
    // beforehand, so the statement did run. A second [ throws away what was collected, which is
    // why LENGTH(9) is lost. A result of 7 x 5 means the file set no size, with or without a
    // message.
    const Case cases[] = {
        {"lower-case words", "{*x=ixo*[length(4)][width(3)]}", 4, 3, {}},
        {"ixo: a value closed by ]", "{*x=ixo*[LENGTH(6)][WIDTH(3]}", 6, 3, {}},
        {"ixo1: ] joins the last token", "{*x=ixo1*[LENGTH(6)][WIDTH(3]&}", 6, 0, {}},
        {"ixo1: a value closed by )", "{*x=ixo1*[LENGTH(6)][WIDTH(3)]&}", 6, 3, {}},
        {"ixo: [ starts over", "{*x=ixo*[LENGTH(9)[LENGTH(2)][WIDTH(2)]}", 2, 2, {}},
        {"ixo: no brackets", "{*x=ixo*LENGTH(3)]WIDTH(4)]}", 3, 4, {}},
        {"unknown words pass", "{*x=ixo*[SIZE(9)][LENGTH(2)][WIDTH(2)]}", 2, 2, {}},
        {"ixo1 header ignores C and P", "{*x=ixo1*[C(9,9,9)][LENGTH(1)][WIDTH(1)][P(1,1)]&}", 1, 1, {}},
        {"{} has no body", "{}", 7, 5, {}},
        {"} in the preamble", "hello } *x=ixo*[LENGTH(2)]", 7, 5, {}},
        {"capital identifier", "{*kind=IXO1*[LENGTH(2)]&}", 7, 5, {INVALID_ID}},
        {"unknown identifier", "{*kind=ixo3*[LENGTH(2)]&}", 7, 5, {INVALID_ID}},
        {"identifier with a blank", "{*kind=ixo1 *[LENGTH(2)]&}", 7, 5, {INVALID_ID}},
        {"the tag may hold *", "{**tag*=ixo*[LENGTH(2)][WIDTH(1)]}", 2, 1, {}},
        {"identifier of 41 characters", "{*x=" + std::string(41, 'i') + "*}", 7, 5, {INVALID_ID}},
        {"no header at all", "just text", 7, 5, {INVALID_ID}},
        {"empty file", "", 7, 5, {INVALID_ID}},
        {"cut inside the tag", "{*kind", 7, 5, {INVALID_ID}},
        {"cut inside the identifier", "{*kind=ixo1", 7, 5, {INVALID_ID}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_pictures();
        // Has to follow clear_pictures, which sets the sizes to 0.
        set_ixo_size(7, 5);
        load(c.text);
        EXPECT_EQ(new_messages(), c.messages);
        EXPECT_EQ(ixo_horizontal_size(), c.w);
        EXPECT_EQ(ixo_vertical_size(), c.h);
        const PictureRect r = entry();
        EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{10, 20, 10 + c.w, 20 + c.h}));
    }
}

// Calls the reader directly, as load() would create the file. The entry takes the size left in the
// store, 3 x 4, so SIZEX and SIZEY are 2 and 3.
TEST_F(IxoReader, AMissingFileGivesTwoMessagesAndIsStillRegistered) {
    set_ixo_size(3, 4);
    boxes_before = hl::message_boxes().size();
    set_load_position(5, 6);
    load_ixo_picture("nowhere");
    EXPECT_EQ(new_messages(), (std::vector<std::string>{
                                  "Could not open file nowhere.ixo",
                                  "This error might be caused by the patch to ixofiles! (" + platform::current_directory() +
                                      std::string(1, PATH_SEPARATOR) + "nowhere.ixo)",
                              }));
    ASSERT_EQ(find_picture("nowhere"), 1);
    EXPECT_EQ(picture_info("nowhere", "SIZEX"), 2);
    EXPECT_EQ(picture_info("nowhere", "SIZEY"), 3);
    // A folder of that name is no picture either.
    std::filesystem::create_directory(dir / "folder.ixo");
    boxes_before = hl::message_boxes().size();
    // The path exists but is a directory, which must end like a missing file: two messages and an
    // entry, here the second in the store.
    load_ixo_picture("folder");
    EXPECT_EQ(new_messages().size(), 2u);
    EXPECT_EQ(find_picture("folder"), 2);
    // An absolute name is below no current directory: both messages name it as given.
    const std::string absolute = platform::current_directory() + "/gone/nowhere";
    boxes_before = hl::message_boxes().size();
    load_ixo_picture(absolute);
    EXPECT_EQ(new_messages(), (std::vector<std::string>{
                                  "Could not open file " + absolute + ".ixo",
                                  "This error might be caused by the patch to ixofiles! (" + absolute + ".ixo)",
                              }));
}

// WIDTH fills with the background and the width in force at that moment.
TEST_F(IxoReader, WidthFillsWithTheSizeAndBackgroundOfThatMoment) {
    // The first WIDTH paints 2 x 2 pixels in (9, 8, 7). The later LENGTH and BK paint nothing;
    // they only change the size that is registered and the values the next load starts with.
    load("{*x=ixo1*[LENGTH(2)][BK(9,8,7)][WIDTH(2)][LENGTH(4)][BK(1,1,1)]&}");
    const Color bk = make_color(9, 8, 7);
    EXPECT_EQ(get_canvas_pixel(11, 21), bk);
    EXPECT_EQ(get_canvas_pixel(12, 22), bk);
    EXPECT_EQ(get_canvas_pixel(13, 21), MARK);  // the fill used W = 2
    EXPECT_EQ(get_canvas_pixel(11, 23), MARK);
    EXPECT_EQ(picture_info("t", "SIZEX"), 3);  // the entry uses W = 4
    // Pixels set before WIDTH are painted over.
    load("{*x=ixo*[LENGTH(2)][C(5,5,5)][P(1,1)][WIDTH(2)][P(2,2)]}");
    // This file has no BK, so the fill uses (1, 1, 1), set at the end of the previous load. P(2,2)
    // comes after WIDTH and therefore survives.
    EXPECT_EQ(get_canvas_pixel(11, 21), make_color(1, 1, 1));
    EXPECT_EQ(get_canvas_pixel(12, 22), make_color(5, 5, 5));
}

// Sizes, background and current colour carry from one file to the next;
// clear_pictures forgets all but the current colour.
TEST_F(IxoReader, StateOutlivesALoadAndClearPicturesKeepsTheColour) {
    load("{*x=ixo1*[BK(0,0,200)][LENGTH(3)][WIDTH(2)]&c1,2,3}");
    // With only WIDTH(1) given, the fill is 3 x 1 using the LENGTH and BK of the first file.
    // load() marks the area again in between, so these colours can only come from the second load.
    load("{*x=ixo1*[WIDTH(1)]&p3,1}");
    EXPECT_EQ(get_canvas_pixel(11, 21), make_color(0, 0, 200));  // old background, old W
    EXPECT_EQ(get_canvas_pixel(13, 21), make_color(1, 2, 3));    // old current colour
    EXPECT_EQ(picture_info("t", "SIZEX"), 2);
    clear_pictures();
    EXPECT_EQ(ixo_horizontal_size(), 0);
    EXPECT_EQ(ixo_vertical_size(), 0);
    EXPECT_EQ(ixo_background(), 0u);
    EXPECT_EQ(ixo_current_color(), make_color(1, 2, 3));
    // Without a WIDTH statement nothing is filled, yet the pixel is still drawn although the size
    // is 0 x 0: the registered size does not limit pixels.
    load("{*x=ixo1*&p1,1}");
    EXPECT_EQ(get_canvas_pixel(11, 21), make_color(1, 2, 3));
    EXPECT_EQ(picture_info("t", "SIZEX"), -1);  // 0 x 0
    reset_ixo_reader_state();
    EXPECT_EQ(ixo_current_color(), 0u);
}

// The pixel stream: which characters count, where a command ends, which pixel it sets.
TEST_F(IxoReader, PixelStreamCommands) {
    struct Case {
        const char* what;
        std::string version, stream;
        std::vector<std::pair<int, int>> set;  // pixels in colour 0x0A0B0C, relative to the load position
        Color colour;                          // the current colour afterwards
    };
    const std::string key = "c10,11,12";
    const Color KEY = make_color(10, 11, 12);
    // An unknown letter does not end a value, so in ixo1 the text p1,1i2,3 gives the values 1, 12
    // and 3 and sets (1, 12). In ixo2 the i starts a new command, and the digits 2 and 3 count as
    // their codes 50 and 51. Line breaks count there too: 13 + 10 = 23. A missing colour part
    // becomes 0 instead of keeping the old one, so c255,0 is red. 4294967297 is 2^32 + 1 and wraps
    // to 1.
    const Case cases[] = {
        {"missing values are 0", "ixo1", key + "p5}", {{5, 0}}, KEY},
        {"c255,0 is red", "ixo1", key + "p1,1c255,0}", {{1, 1}}, RED},
        {"blanks, line breaks and signs pass", "ixo1", key + "p 1 ,\r\n 2 p-3,+4}", {{1, 2}, {3, 4}}, KEY},
        {"junk before and inside commands", "ixo1", " x y\n" + key + "p2,2 ! p3,3}", {{2, 2}, {3, 3}}, KEY},
        {"P(0,0) is outside the picture", "ixo1", key + "p0,0}", {{0, 0}}, KEY},
        {"i is nothing in ixo1", "ixo1", key + "p1,1i2,3}", {{1, 12}}, KEY},
        {"i in ixo2", "ixo2", key + "p1,1i2,3}", {{1, 1}, {50, 51}}, KEY},
        {"i sums every character", "ixo2", key + "i\x01\x02\x03,\r\n}", {{6, 23}}, KEY},
        {"} carries the command out", "ixo1", key + "p4,4}p5,5", {{4, 4}}, KEY},
        {"the end of the file too", "ixo1", key + "p4,4", {{4, 4}}, KEY},
        {"cut inside a value", "ixo1", key + "p4,4p1", {{4, 4}, {1, 0}}, KEY},
        {"a letter left at the end waits", "ixo1", key + "p4,4p", {{4, 4}}, KEY},
        {"a colour cut short", "ixo1", key + "p1,1c7,7", {{1, 1}}, make_color(7, 7, 0)},
        {"values wrap at 32 bits", "ixo1", key + "p4294967297,2}", {{1, 2}}, KEY},
        {"thirteen commas are fine", "ixo1", key + "p1,2,3,4,5,6,7,8,9,10,11,12,13,14}", {{1, 2}}, KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_pictures();
        // The size is set here instead of by a WIDTH statement, which would fill the area and hide
        // the marks the check below relies on.
        set_ixo_size(30, 30);
        load("{*x=" + c.version + "*&" + c.stream);
        EXPECT_TRUE(new_messages().empty());
        EXPECT_EQ(ixo_current_color(), c.colour);
        for (std::int32_t x = -1; x <= 60; ++x)
            for (std::int32_t y = -1; y <= 60; ++y) {
                // Compares the whole neighbourhood, so a stray pixel fails as well as a missing
                // one. ASSERT ends the test at the first difference, and the remaining cases are
                // then not run.
                bool want = false;
                for (const auto& p : c.set) want = want || (p.first == x && p.second == y);
                ASSERT_EQ(get_canvas_pixel(10 + x, 20 + y), want ? KEY : MARK) << x << "," << y;
            }
    }
}

TEST_F(IxoReader, ISumsReachBeyond255) {
    // The codes 0xC8 and 0x64 are 200 and 100, so x is 300, and the load position 1 makes it 301.
    // Read as signed characters, 200 would be -56 and the pixel would land at 45.
    load(std::string("{*x=ixo2*&c9,9,9i\xC8\x64,\x07}"), 1, 1);
    EXPECT_EQ(get_canvas_pixel(301, 8), make_color(9, 9, 9));
}

// Version "ixo" statements: C and P, a cut-off statement, "}" dropping one.
TEST_F(IxoReader, StatementPixels) {
    load("{*x=ixo*[C(7,7,7)][P(1,1)][c(8,8,8)][p(2,2)][P(3,3)}[P(4,4)]");
    EXPECT_EQ(get_canvas_pixel(11, 21), make_color(7, 7, 7));
    EXPECT_EQ(get_canvas_pixel(12, 22), make_color(8, 8, 8));
    EXPECT_EQ(get_canvas_pixel(13, 23), MARK);  // dropped by "}"
    EXPECT_EQ(get_canvas_pixel(14, 24), MARK);  // after the body
    // Token 1 is the word and tokens 2 and 3 its values. The lower-case p and the 2 belong to
    // [p(2,2)], so the dropped P(3,3) never reached the table.
    EXPECT_EQ(token_text(1), "p");               // the token tables hold the last statement
    EXPECT_EQ(token_value(3), 2);
    // Unlike a closing brace, the end of the file carries out the statement it cuts off.
    load("{*x=ixo*[C(7,7,7)][P(1,1)][P(5,6");    // the file ends inside a statement
    EXPECT_EQ(get_canvas_pixel(15, 26), make_color(7, 7, 7));
    load("{*x=ixo1*[LENGTH(3)][WIDTH(3)][BK(4,4,4");  // and inside the header section
    EXPECT_EQ(ixo_background(), make_color(4, 4, 4));
    // WIDTH filled with background 0, still in force at that point; the cut-off BK took effect
    // only afterwards.
    EXPECT_EQ(get_canvas_pixel(11, 21), make_color(0, 0, 0));
}

TEST_F(IxoReader, ACommandWithMoreValuesThanTheTableIsRefused) {
    set_ixo_size(2, 2);
    // The third command has 15 values, one more than the longest accepted in PixelStreamCommands.
    // The message is the one for an invalid identifier, although ixo1 is a valid one.
    load("{*x=ixo1*&c5,5,5p1,1p2,2,3,4,5,6,7,8,9,10,11,12,13,14,15p2,1}");
    EXPECT_EQ(new_messages(), std::vector<std::string>{INVALID_ID});
    EXPECT_EQ(get_canvas_pixel(11, 21), make_color(5, 5, 5));  // what came before counts
    EXPECT_EQ(get_canvas_pixel(12, 22), MARK);
    EXPECT_EQ(get_canvas_pixel(12, 21), MARK);  // nothing after it is read
    EXPECT_EQ(find_picture("t"), 1);
    EXPECT_EQ(picture_info("t", "SIZEX"), 1);
}

// The stream's values live in the token value table, which keeps what the last
// command left there.
TEST_F(IxoReader, StreamValuesEndUpInTheTokenTable) {
    // BK is token 1 and its values 1 to 5 are tokens 2 to 6. The stream writes from token 2 on,
    // first 9, 8 and 0, then 7, 6 and 5, and leaves the word in token 1 alone.
    load("{*x=ixo1*[BK(1,2,3,4,5)]&c9,8p7,6,5}");
    EXPECT_EQ(token_text(1), "BK");
    EXPECT_EQ(token_value(2), 7);
    EXPECT_EQ(token_value(3), 6);
    EXPECT_EQ(token_value(4), 5);  // the colour left 0 there, the pixel's third value added 5
    EXPECT_EQ(token_value(5), 4);          // never touched by the stream
}

// Files far larger than one read: whatever byte a read ends on, every pixel lands.
TEST_F(IxoReader, LargeFilesReadAcrossManyChunks) {
    constexpr int W = 300, H = 100;
    auto colour_of = [](int x, int y) { return make_color(x / 7, y, (x / 7 + y) % 256); };
    // Builds characters whose codes add up to v, stepping past the five that the stream would take
    // as a separator, command or end. 300 becomes the codes 250 and 50; 99 is the letter c, so it
    // becomes 98 and 1. The cast matters: as a signed character 250 is -6, and v would grow
    // instead of shrinking.
    auto code_sum = [](int v) {
        std::string out;
        for (; v > 0; v -= static_cast<unsigned char>(out.back())) {
            int b = std::min(v, 250);
            while (b == ',' || b == 'c' || b == 'i' || b == 'p' || b == '}') --b;
            out.push_back(static_cast<char>(b));
        }
        return out;
    };
    for (bool dense : {false, true})
        for (int pad = 0; pad < 9; ++pad) {
            SCOPED_TRACE(testing::Message() << (dense ? "ixo2" : "ixo1") << ", " << pad << " bytes before");
            std::string text = std::string(static_cast<std::size_t>(pad), ' ') + (dense ? "{*k=ixo2*" : "{*k=ixo1*") +
                               "[BK(1,1,1)][LENGTH(300)][WIDTH(100)]&";
            for (int y = 1; y <= H; ++y)
                for (int x = 1; x <= W; ++x) {
                    // The colour only changes where x / 7 does and at the start of a row; in
                    // between, the pixels rely on the current colour carrying on. No colour here
                    // equals the background (1, 1, 1), so a lost pixel always shows.
                    if (x % 7 == 0 || x == 1) {
                        const Color c = colour_of(x, y);
                        text += "c" + std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
                                std::to_string(c >> 16);
                    }
                    if (dense && (x + y) % 3 != 0)
                        text += "i" + code_sum(x) + "," + code_sum(y);
                    else
                        text += (x + y) % 5 == 0 ? "p " + std::to_string(x) + " ,\n" + std::to_string(y)
                                                 : "p" + std::to_string(x) + "," + std::to_string(y);
                }
            ASSERT_GT(text.size(), 150'000u);  // the reader takes 64 KiB at a time
            load(text + "}", 0, 0);
            int wrong = 0;
            // wrong counts every bad pixel, but only the first three are reported one by one.
            for (int y = 1; y <= H; ++y)
                for (int x = 1; x <= W; ++x)
                    if (get_canvas_pixel(x, y) != colour_of(x, y) && wrong++ < 3)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            EXPECT_EQ(wrong, 0);
        }
}

TEST_F(IxoReader, PixelsOutsideTheCanvasAreSkipped) {
    const std::int32_t edge_x = CANVAS_WIDTH - 1, edge_y = CANVAS_HEIGHT - 1;
    // Canvas coordinates run from 1 to CANVAS_WIDTH and CANVAS_HEIGHT, so p1,1 hits the very last
    // pixel, p2,2 falls outside, and p0,0 lands on the load position itself.
    load("{*x=ixo1*[BK(3,3,3)][LENGTH(4)][WIDTH(4)]&c6,6,6p1,1p2,2p0,0}", edge_x, edge_y);
    EXPECT_EQ(get_canvas_pixel(CANVAS_WIDTH, CANVAS_HEIGHT), make_color(6, 6, 6));
    EXPECT_EQ(get_canvas_pixel(edge_x, edge_y), make_color(6, 6, 6));
    // The 4 x 4 fill covers canvas -1 to 2 in both directions, of which only 1 and 2 exist.
    load("{*x=ixo*[BK(3,3,3)][LENGTH(4)][WIDTH(4)][C(6,6,6)][P(2147483647,1)]}", -2, -2);
    EXPECT_EQ(get_canvas_pixel(1, 1), make_color(3, 3, 3));
    EXPECT_EQ(get_canvas_pixel(2, 2), make_color(3, 3, 3));
    // Load position plus size is far beyond 32 bits here; the load must still finish and register
    // its entry. The index 3 is the newest of three entries with the same name.
    load("{*x=ixo*[LENGTH(2147483647)][WIDTH(2147483647)]}", 2147483647, 5);
    EXPECT_EQ(ixo_horizontal_size(), 2147483647);
    EXPECT_EQ(find_picture("t"), 3);
}

}  // namespace
}  // namespace diridodur
