// The viewer driven as a person would, by its objects' names, on the headless display:
// pictures opened through the file chooser or the command line, the effects by button
// and by key, files that cannot be loaded, odd file names, the tiled view, closing.
// Expected colours are worked out from the files' own bytes and the effects' rules.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <diridodur/testing.h>

#include "examples/viewer/decode_thread.h"
#include "examples/viewer/viewer.h"
#include "examples/viewer/zoom.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/codecs/png_file.h"
#include "diridodur/platform/window/window.h"
#include "diridodur/platform/system/system.h"
#include "tests/jpeg_fixture.h"
#include "tests/support.h"

namespace {

namespace hl = diridodur::platform::headless;
namespace dt = diridodur::testing;
using namespace diridodur;

// Names as the desktop spells them, in UTF-8 both ways (Windows' narrow names would
// take the bytes in another code page), and the system's separator.
std::filesystem::path u8name(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string utf8_text(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}
const std::string SEP(1, static_cast<char>(std::filesystem::path::preferred_separator));

constexpr int W = 1020, H = 700;  // the viewer's window
constexpr Color BACKGROUND = 0x404040;
constexpr Color BLACK = 0, MAGENTA = 0xFF00FF;
// Virtual-key codes of Page Up and Down and the arrows.
constexpr int VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;

Color rgb(int r, int g, int b) { return static_cast<Color>(r | g << 8 | b << 16); }
int r_of(Color c) { return c & 0xFF; }
int g_of(Color c) { return c >> 8 & 0xFF; }
int b_of(Color c) { return c >> 16 & 0xFF; }

// A picture as its file holds it: pixel (x, y), both from 1, y = 1 the top row.
struct Pic {
    int w = 0, h = 0;
    std::vector<Color> px;
    Color at(int x, int y) const { return px[static_cast<std::size_t>((y - 1) * w + x - 1)]; }
    Color& at(int x, int y) { return px[static_cast<std::size_t>((y - 1) * w + x - 1)]; }
};

// The 24-bit BMP's pixels, read here from its bytes (rows stored bottom first, padded).
Pic read_bmp24(const std::filesystem::path& path) {
    const test_support::Bytes b = test_support::read_file(path);
    if (b.size() < 54) return {};  // missing or no BMP: no pixels
    auto u32 = [&](std::size_t o) { return static_cast<int>(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | b[o + 3] << 24); };
    Pic p{u32(18), u32(22), {}};
    if (b.size() < 54 + static_cast<std::size_t>((p.w * 3 + 3) / 4 * 4) * p.h) return {};
    p.px.resize(static_cast<std::size_t>(p.w * p.h));
    const int stride = (p.w * 3 + 3) / 4 * 4;
    for (int y = 1; y <= p.h; ++y)
        for (int x = 1; x <= p.w; ++x) {
            const std::size_t o = 54 + static_cast<std::size_t>((p.h - y) * stride + (x - 1) * 3);
            p.at(x, y) = rgb(b[o + 2], b[o + 1], b[o]);
        }
    return p;
}

void write_bmp24(const std::filesystem::path& path, const Pic& p) {
    const int stride = (p.w * 3 + 3) / 4 * 4;
    test_support::Bytes b(54 + static_cast<std::size_t>(stride * p.h), 0);
    auto put32 = [&](std::size_t o, int v) {
        for (int k = 0; k < 4; ++k) b[o + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<int>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, p.w);
    put32(22, p.h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 1; y <= p.h; ++y)
        for (int x = 1; x <= p.w; ++x) {
            const std::size_t o = 54 + static_cast<std::size_t>((p.h - y) * stride + (x - 1) * 3);
            const Color c = p.at(x, y);
            b[o] = static_cast<std::uint8_t>(b_of(c));
            b[o + 1] = static_cast<std::uint8_t>(g_of(c));
            b[o + 2] = static_cast<std::uint8_t>(r_of(c));
        }
    test_support::write_file(path, b);
}

// A 6 x 5 picture of distinct colours, except that every fourth diagonal has the
// colour of the top-left pixel (1, 1).
constexpr Color CORNER = 0x5AC80A;
Pic small_picture() {
    Pic p{6, 5, std::vector<Color>(30)};
    for (int y = 1; y <= p.h; ++y)
        for (int x = 1; x <= p.w; ++x)
            p.at(x, y) = (x + y) % 4 == 2 ? CORNER : rgb(40 * x + 3, 30 * y + 1, 10 * x + 20 * y);
    return p;
}

// The effects' rules for a picture shown whole. The mirrors leave the last column and
// row in place; the negative, the channel scaling and the scan lines work on every
// pixel; smoothing on all but the last column and row, from the neighbours as they
// were.
Pic negative(Pic p) {
    for (Color& c : p.px) c = rgb(255 - r_of(c), 255 - g_of(c), 255 - b_of(c));
    return p;
}
Pic mirror_h(const Pic& p) {
    Pic m = p;
    for (int y = 1; y <= p.h - 1; ++y)
        for (int x = 1; x <= p.w - 1; ++x) m.at(x, y) = p.at(p.w - x, y);
    return m;
}
Pic mirror_v(const Pic& p) {
    Pic m = p;
    for (int y = 1; y <= p.h - 1; ++y)
        for (int x = 1; x <= p.w - 1; ++x) m.at(x, y) = p.at(x, p.h - y);
    return m;
}
Pic half_red(Pic p) {
    for (Color& c : p.px) c = rgb(static_cast<int>(std::nearbyint(r_of(c) * 0.5)), g_of(c), b_of(c));  // half to even
    return p;
}
Pic replace_corner(Pic p) {
    const Color old = p.at(1, 1);
    for (Color& c : p.px)
        if (c == old) c = MAGENTA;
    return p;
}
Pic smoothed(const Pic& p) {
    Pic s = p;
    for (int y = 1; y <= p.h - 2; ++y)
        for (int x = 1; x <= p.w - 2; ++x) {
            const Color c = p.at(x, y), r = p.at(x + 1, y), d = p.at(x, y + 1), g = p.at(x + 1, y + 1);
            auto mix = [&](int (*part)(Color)) {
                return ((part(c) + part(r)) / 2 + (part(c) + part(d)) / 2 + (part(c) + part(g)) / 2) / 3;
            };
            s.at(x, y) = rgb(mix(r_of), mix(g_of), mix(b_of));
        }
    return s;
}
Pic scan_lines_gap2(Pic p) {
    for (int y = 1; y <= p.h; y += 3)
        for (int x = 1; x <= p.w; ++x) p.at(x, y) = BLACK;
    return p;
}

// The picture area: right of the column of controls (as wide as its widest caption and
// a margin of 10), above the status line (24 high). Worked out while the program runs.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};
Area picture_area() {
    int right = 0;
    for (const char* n : {"OPEN", "PREVIOUS", "NEXT", "FIT", "ACTUAL", "TURNLEFT", "TURNRIGHT", "FULLSCREEN", "SLIDESHOW",
                          "UNDO", "SAVE", "MIRRORH", "MIRRORV", "NEGATIVE", "HALFRED", "REPLACE", "SMOOTH", "DISSOLVE",
                          "SCANLINES", "TILED", "EXIT"})
        right = std::max(right, object_geometry(std::string(n) + "_CAPTION", "X2") + 10);
    return {right, 0, W - right, H - 24};
}

// Where the top-left shown pixel of a w x h picture lands, centred in the picture area.
struct Point {
    int x = 0, y = 0;
};
Point centred(int w, int h) {
    const Area a = picture_area();
    return {a.x + (a.w - w) / 2, a.y + (a.h - h) / 2};
}

// Checks, at this point of the script, every pixel of a picture at its size centred
// in the picture area, and the background just around it.
void expect_shown(const Pic& p) {
    dt::at_this_point("the picture as expected", [p] {
        const Point o = centred(p.w, p.h);
        int wrong = 0;
        for (int y = 1; y <= p.h; ++y)
            for (int x = 1; x <= p.w; ++x) wrong += test_support::pixel_at(o.x + x - 1, o.y + y - 1) != p.at(x, y);
        for (int y = 0; y < p.h; ++y)
            wrong += test_support::pixel_at(o.x - 1, o.y + y) != BACKGROUND ||
                     test_support::pixel_at(o.x + p.w, o.y + y) != BACKGROUND;
        if (wrong) dt::fail(std::to_string(wrong) + " pixels differ from the picture expected");
    });
}

// The background where a w x h picture would be.
void expect_nothing_shown(int w, int h) {
    dt::at_this_point("no picture", [w, h] {
        const Point o = centred(w, h);
        if (test_support::pixel_at(o.x + w / 2, o.y + h / 2) != BACKGROUND) dt::fail("a picture is shown");
    });
}

class Viewer : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dt::start_scenario();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
        dir = test_support::scratch_dir("viewer");
    }
    // Runs the viewer (with a file on its command line) on the script; every check the
    // script makes must hold, and it must end with 0.
    static void run_viewer(const std::string& file = "") {
        const dt::RunResult r = dt::run_app([&] { return viewer::run(file); });
        EXPECT_TRUE(r.ok()) << r.report();
        EXPECT_EQ(r.exit_code, 0);
    }
    static std::string sample(const std::string& relative) {
        return test_support::source_path("tests/samples/" + relative);
    }
    std::filesystem::path dir;
};

TEST_F(Viewer, OpensABmpCentredAndNamesItInTheStatusLine) {
    const std::string path = sample("bmp/random_37x23.bmp");
    const Pic p = read_bmp24(path);
    ASSERT_EQ(p.w, 37);
    hl::answer_open_file(path);
    dt::expect_value("STATUS", "No picture: Open (O) chooses one");
    dt::click("OPEN");
    dt::expect_value("STATUS", "random_37x23.bmp   37 x 23  100 %   as loaded");
    expect_shown(p);
    dt::click("EXIT");
    run_viewer();
    ASSERT_EQ(hl::file_choosers().size(), 1u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Open a picture");
    EXPECT_TRUE(hl::message_boxes().empty());
    EXPECT_FALSE(main_window_open());
}

TEST_F(Viewer, OpensJpegAndIxoFilesCentred) {
    struct Case {
        const char* file;
        const char* status;
    };
    const Case cases[] = {
        {"jpeg/baseline_640x480.jpg", "baseline_640x480.jpg   640 x 480  100 %   as loaded"},
        {"ixo/photo_ixo1_37x23.ixo", "photo_ixo1_37x23.ixo   37 x 23  100 %   as loaded"},
    };
    for (const Case& c : cases) {
        hl::answer_open_file(sample(c.file));
        dt::tap_key('O');
        dt::expect_value("STATUS", c.status);
        // The canvas rectangle the store gives the picture, shown centred: its first
        // pixel at the centre less half its size, the background just past its end.
        dt::at_this_point(std::string("placement of ") + c.file, [] {
            find_picture("SHOWN");
            const PictureRect r = current_picture_rect();
            const Point o = centred(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
            const int left = o.x, top = o.y;
            const int right = left + (r.x2 - r.x1), bottom = top + (r.y2 - r.y1);
            const int dx = (r.x2 - r.x1) / 2, dy = (r.y2 - r.y1) / 2;  // its middle, clear of the controls
            if (test_support::pixel_at(left + dx, top + dy) != get_canvas_pixel(r.x1 + 1 + dx, r.y1 + 1 + dy))
                dt::fail("the picture is not where centring puts it");
            if (test_support::pixel_at(right, bottom) != get_canvas_pixel(r.x2 + 1, r.y2 + 1))
                dt::fail("its last pixel is not shown");
            if (test_support::pixel_at(right + 1, bottom) != BACKGROUND ||
                test_support::pixel_at(right, bottom + 1) != BACKGROUND)
                dt::fail("the picture is larger on the screen than in the store");
        });
    }
    dt::click("EXIT");
    run_viewer();
    EXPECT_TRUE(hl::message_boxes().empty());
}

TEST_F(Viewer, EffectsByButtonAndByKeyGiveTheColoursTheirRulesGive) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    expect_shown(src);
    dt::click("NEGATIVE");
    dt::move_to(700, 100);  // off the button, so that the checks come after the keys' work
    expect_shown(negative(src));
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   Negative");
    dt::tap_key('N');
    expect_shown(src);
    dt::click("MIRRORH");
    dt::move_to(700, 100);  // off the button, so that the checks come after the keys' work
    expect_shown(mirror_h(src));
    dt::tap_key('H');
    expect_shown(src);
    dt::tap_key('C');
    const Pic halved = half_red(src);
    expect_shown(halved);
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   Red 50%");
    dt::click("REPLACE");
    dt::move_to(700, 100);  // off the button, so that the checks come after the keys' work
    const Pic replaced = replace_corner(halved);
    expect_shown(replaced);
    dt::tap_key('V');
    const Pic flipped = mirror_v(replaced);
    expect_shown(flipped);
    dt::click("SMOOTH");
    dt::move_to(700, 100);  // off the button, so that the checks come after the keys' work
    const Pic smooth = smoothed(flipped);
    expect_shown(smooth);
    dt::tap_key('L');
    expect_shown(scan_lines_gap2(smooth));
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   Scan lines");
    // Buttons come back up after their click.
    dt::expect_value("SMOOTH", "1");
    dt::expect_value("NEGATIVE", "1");
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
}

TEST_F(Viewer, DissolveBlackensAboutAQuarterAndChangesNothingElse) {
    const std::string path = sample("bmp/random_37x23.bmp");
    const Pic p = read_bmp24(path);
    dt::click("DISSOLVE");
    dt::at_this_point("dissolved", [&] {
        int black = 0, kept = 0, other = 0;
        const Point o = centred(p.w, p.h);
        for (int y = 1; y <= p.h; ++y)
            for (int x = 1; x <= p.w; ++x) {
                const Color c = test_support::pixel_at(o.x + x - 1, o.y + y - 1);
                if (c == p.at(x, y)) ++kept;
                else if (c == BLACK) ++black;
                else ++other;
            }
        // 851 points, each blackened with probability 1/4: 213 on average, 13 the deviation.
        if (other != 0 || black < 130 || black > 300)
            dt::fail("dissolve: " + std::to_string(black) + " black, " + std::to_string(other) + " changed otherwise");
    });
    dt::expect_value("STATUS", "random_37x23.bmp   37 x 23  100 %   Dissolve");
    dt::click("EXIT");
    run_viewer(path);
}

TEST_F(Viewer, FilesThatCannotBeLoadedAreReportedAndTheNextOneOpens) {
    const std::string good = sample("bmp/random_37x23.bmp");
    const Pic p = read_bmp24(good);
    const std::string samples = sample("");
    struct Case {
        std::string file, message;
    };
    const Case cases[] = {
        {"bmp/bits8.bmp", "Cannot load 8 bit bmp files !"},
        {"bmp/missing.bmp", "Could not open bmp file " + samples + "bmp/missing.bmp"},
        {"jpeg/garbage.jpg", "Cannot load jpeg file " + samples + "jpeg/garbage.jpg (it is not a JPEG file)"},
        {"ixo/binary_junk.ixo", "Could not open file " + samples + "ixo/binary_junk.ixo,it contains an invalid id"},
        {"bmp/README.md", " Cannot open files of filetype \"md\""},
    };
    for (const Case& c : cases) {
        const std::string name = std::filesystem::path(c.file).filename().string();
        hl::answer_open_file(sample(c.file));
        dt::click("OPEN");
        dt::move_to(700, 100);  // off the button, so that the checks come after the key's work
        dt::expect_message_box(c.message);
        dt::expect_value("STATUS", "Could not load " + name);
        // The picture before is gone, not shown with the refused file's pixels.
        expect_nothing_shown(36, 22);
        hl::answer_open_file(good);
        dt::tap_key('O');
        dt::expect_value("STATUS", "random_37x23.bmp   37 x 23  100 %   as loaded");
        expect_shown(p);
    }
    dt::click("EXIT");
    run_viewer();
}

// A file dropped on the window opens as a chosen one does, whatever its name; of
// several dropped together, the first; one that cannot be loaded is reported as a
// chosen one is.
TEST_F(Viewer, ADroppedFileOpensAsIfChosen) {
    const Pic src = small_picture();
    const std::filesystem::path odd = dir / u8name("100% sure, \xC3\xA9t\xC3\xA9 #2.bmp");
    write_bmp24(odd, src);
    const std::string good = sample("bmp/random_37x23.bmp");
    const Pic p = read_bmp24(good);
    // Each drop is followed by a move off the buttons, so that the checks come after
    // the drop's work, as after a key.
    hl::drop_files({utf8_text(odd)});
    dt::move_to(700, 100);
    dt::expect_value("STATUS", "100% sure, \xE9t\xE9 #2.bmp   6 x 5  100 %   as loaded");
    expect_shown(src);
    hl::drop_files({good, utf8_text(odd)});
    dt::move_to(700, 101);
    dt::expect_value("STATUS", "random_37x23.bmp   37 x 23  100 %   as loaded");
    expect_shown(p);
    hl::drop_files({sample("bmp/bits8.bmp")});
    dt::move_to(700, 100);
    dt::expect_message_box("Cannot load 8 bit bmp files !");
    dt::expect_value("STATUS", "Could not load bits8.bmp");
    expect_nothing_shown(36, 22);
    dt::click("EXIT");
    run_viewer();
    EXPECT_TRUE(hl::file_choosers().empty());
}

TEST_F(Viewer, CancelledOrFailedChooserKeepsThePicture) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    hl::answer_open_file(std::nullopt);  // cancelled
    dt::click("OPEN");
    dt::move_to(700, 100);  // off the button, so that the checks come after the key's work
    expect_shown(src);
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   as loaded");
    hl::answer_open_file(std::nullopt, diridodur::platform::CDERR_INITIALIZATION);
    dt::tap_key('O');
    dt::expect_message_box("The file chooser did not open (INIT).");
    expect_shown(src);
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   as loaded");
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
    EXPECT_EQ(hl::file_choosers().size(), 2u);
}

TEST_F(Viewer, OddFileNamesOpenFromTheCommandLineAndTheChooser) {
    // Blanks, brackets, commas and dots in the name and a dot in the folder: all of them
    // are separators to the picture store's lookups. "é" is one byte in Windows-1252.
    const Pic src = small_picture();
    std::filesystem::create_directories(dir / "my.pictures");
    const std::filesystem::path odd = dir / "my.pictures" / u8name("holiday (1), v2 \xC3\xA9.bmp");
    write_bmp24(odd, src);
    const std::string status = "holiday (1), v2 \xE9.bmp   6 x 5  100 %   as loaded";
    dt::expect_value("STATUS", status);
    expect_shown(src);
    dt::tap_key('N');
    expect_shown(negative(src));
    hl::answer_open_file(utf8_text(odd));  // the chooser answers in UTF-8 as well
    dt::click("OPEN");
    dt::expect_value("STATUS", status);
    expect_shown(src);
    dt::click("EXIT");
    run_viewer(utf8_text(odd));
}

// A name in any script opens from the command line and the chooser, is walked to by
// Page Down and saved under: the title shows it as it is, the status line in the
// window's letters.
TEST_F(Viewer, NamesInAnyScriptOpenWalkAndSave) {
    const Pic src = small_picture();
    const std::filesystem::path photo = dir / u8name("\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xC3\xA9t\xC3\xA9 2024.bmp");
    const std::filesystem::path snow = dir / u8name("snow \xE2\x98\x83.bmp");
    write_bmp24(photo, src);
    write_bmp24(snow, negative(src));
    const std::string status = "???? \xE9t\xE9 2024.bmp   6 x 5  100 %   as loaded";
    auto expect_title = [](const std::string& utf8) {
        dt::at_this_point("title", [utf8] {
            const std::string t = diridodur::platform::window_desktop_text(main_window_handle());
            if (t != utf8 + " - Diridodur viewer") dt::fail("title " + t);
        });
    };
    dt::expect_value("STATUS", status);
    expect_shown(src);
    expect_title("\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xC3\xA9t\xC3\xA9 2024.bmp");
    dt::tap_key(VK_NEXT);
    dt::expect_value("STATUS", "snow ?.bmp   6 x 5  100 %   as loaded");
    expect_shown(negative(src));
    expect_title("snow \xE2\x98\x83.bmp");
    hl::answer_open_file(utf8_text(photo));  // the chooser answers in UTF-8 as well
    dt::click("OPEN");
    dt::move_to(700, 690);  // off the button, so that the checks come after the keys' work
    dt::expect_value("STATUS", status);
    expect_shown(src);
    hl::answer_open_file(utf8_text(dir / u8name("\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F.bmp")));
    dt::tap_key('W');
    dt::expect_value("STATUS", "???? \xE9t\xE9 2024.bmp   6 x 5  100 %   saved as ?????.bmp, 6 x 5");
    dt::click("EXIT");
    run_viewer(utf8_text(photo));
    EXPECT_TRUE(hl::message_boxes().empty());
    EXPECT_EQ(read_bmp24(dir / u8name("\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F.bmp")).px, src.px);
}

TEST_F(Viewer, TiledViewByCheckBoxAndByKey) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    // Tiles are drawn from (1, 1) and step by the picture's size less one (6 - 1
    // across, 5 - 1 down), each tile's last column and row under the next: file pixel
    // (x, y) of tile (i, j) lands on (5i + x + 1, 4j + y + 1).
    auto expect_tile = [&](int i, int j, bool tiled) {
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 5; ++x)
                dt::expect_pixel(5 * i + x + 1, 4 * j + y + 1, tiled ? src.at(x, y) : BACKGROUND);
    };
    dt::click("TILED");
    dt::move_to(700, 100);
    dt::expect_value("TILED", "3");
    expect_tile(100, 100, true);
    expect_tile(200, 30, true);
    dt::tap_key('N');  // effects apply to the tiled view too
    dt::expect_pixel(5 * 100 + 3 + 1, 4 * 100 + 3 + 1, negative(src).at(3, 3));
    dt::tap_key('N');
    dt::tap_key('T');
    dt::expect_value("TILED", "1");
    expect_tile(100, 100, false);
    expect_shown(src);
    dt::tap_key('T');
    dt::expect_value("TILED", "3");
    expect_tile(200, 30, true);
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
}

TEST_F(Viewer, KeysPressedTogetherWhileBusyAreAllAppliedInOrder) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    // Resting on a button, where each event pass dispatches several messages itself.
    dt::move_onto("SMOOTH");
    dt::wait(100);
    // All at one moment, as keys typed while an effect runs reach the window together.
    hl::start_burst();
    for (int key : {'N', 'H', 'C', 'N', 'V', 'H'}) hl::tap_key(key);
    hl::end_burst();
    dt::move_to(700, 100);  // off the button, so that the checks come after the keys' work
    // The two negatives and the two horizontal mirrors cancel, around a red scaling
    // that does not commute with the negative.
    expect_shown(mirror_v(negative(half_red(negative(src)))));
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   Mirror H");
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
}

TEST_F(Viewer, ClosingTheWindowEndsTheViewerAlsoInTheMiddleOfEffects) {
    const std::string path = sample("bmp/random_37x23.bmp");
    dt::wait(50);
    hl::start_burst();
    hl::tap_key('S');
    hl::tap_key('D');
    hl::close_window();
    hl::end_burst();
    run_viewer(path);
    EXPECT_FALSE(main_window_open());
}

TEST_F(Viewer, ClosingTheWindowWithNothingShownEndsTheViewer) {
    dt::wait(50);
    dt::close_window();
    run_viewer();
    EXPECT_FALSE(main_window_open());
}


// A picture whose every pixel differs from its neighbours, so that a misplaced or
// wrongly weighted pixel shows in an average.
Pic busy_picture(int w, int h) {
    Pic p{w, h, std::vector<Color>(static_cast<std::size_t>(w) * h)};
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) p.at(x, y) = rgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y) % 256);
    return p;
}

// The mean colour of the source area result (X, Y) covers when sw x sh pixels are
// shown as dw x dh, each source pixel weighted by the part of it inside.
Color area_mean(const std::function<Color(int, int)>& src, int sw, int sh, int dw, int dh, int X, int Y) {
    const double x0 = double(X) * sw / dw, x1 = double(X + 1) * sw / dw;
    const double y0 = double(Y) * sh / dh, y1 = double(Y + 1) * sh / dh;
    double sum[3] = {0, 0, 0}, total = 0;
    for (int j = int(y0); j < sh && j < y1; ++j)
        for (int i = int(x0); i < sw && i < x1; ++i) {
            const double wgt = (std::min(x1, i + 1.0) - std::max(x0, double(i))) * (std::min(y1, j + 1.0) - std::max(y0, double(j)));
            const Color c = src(i, j);
            sum[0] += wgt * r_of(c);
            sum[1] += wgt * g_of(c);
            sum[2] += wgt * b_of(c);
            total += wgt;
        }
    return rgb(int(sum[0] / total + 0.5), int(sum[1] / total + 0.5), int(sum[2] / total + 0.5));
}

bool near(Color a, Color b) {
    return std::abs(r_of(a) - r_of(b)) <= 1 && std::abs(g_of(a) - g_of(b)) <= 1 && std::abs(b_of(a) - b_of(b)) <= 1;
}

TEST_F(Viewer, ALargePictureIsShownWholeAreaAveragedAndAtOneHundredPercentPans) {
    const Pic src = busy_picture(1660, 700);
    write_bmp24(dir / "big.bmp", src);
    auto shown = [&src](int i, int j) { return src.at(i + 1, j + 1); };
    // Whole: as wide as the area, the height in proportion (halves up), centred.
    dt::at_this_point("fitted", [&] {
        const Area a = picture_area();
        const int w = a.w, h = (2 * 700 * a.w + 1660) / (2 * 1660);
        if (h > a.h) dt::fail("the test's picture should be limited by the width");
        const Point o = centred(w, h);
        int wrong = 0;
        for (int k = 0; k < 40; ++k) {
            const int X = k == 0 ? 0 : k == 1 ? w - 1 : (k * 97) % w, Y = k == 0 ? 0 : k == 1 ? h - 1 : (k * 61) % h;
            const Color got = test_support::pixel_at(o.x + X, o.y + Y), want = area_mean(shown, 1660, 700, w, h, X, Y);
            if (!near(got, want) && wrong++ == 0)
                dt::fail("at " + std::to_string(X) + ", " + std::to_string(Y) + ": " + std::to_string(got) + " for " +
                         std::to_string(want));
        }
        wrong += test_support::pixel_at(o.x + w / 2, o.y - 1) != BACKGROUND;
        wrong += test_support::pixel_at(o.x + w / 2, o.y + h) != BACKGROUND;
        wrong += test_support::pixel_at(o.x - 1, o.y + h / 2) == BACKGROUND;  // the control column
        if (wrong) dt::fail(std::to_string(wrong) + " of the sampled points are wrong");
        const std::string percent = std::to_string((w * 200 + 1660) / (2 * 1660));
        if (object_value("STATUS") != "big.bmp   1660 x 700  " + percent + " %   as loaded")
            dt::fail("status " + object_value("STATUS"));
    });
    // 100 % starts from the middle; each check names the picture pixel expected at the
    // area's top-left corner.
    auto expect_corner = [&](const char* what, std::function<int(const Area&)> px, int py) {
        dt::at_this_point(what, [&, px, py, what] {
            const Area a = picture_area();
            // Where the corner pixel is found in the picture, for the report.
            const Color corner = test_support::pixel_at(a.x, 0);
            std::string found;
            for (int j = 0; j < 700 && found.empty(); ++j)
                for (int i = 0; i < 1660; ++i)
                    if (shown(i, j) == corner && shown(i + 1, j) == test_support::pixel_at(a.x + 1, 0)) {
                        found = std::to_string(i) + ", " + std::to_string(j);
                        break;
                    }
            if (test_support::pixel_at(a.x, 0) != shown(px(a), py) ||
                test_support::pixel_at(a.x + a.w - 1, a.h - 1) != shown(px(a) + a.w - 1, py + a.h - 1))
                dt::fail(std::string(what) + ": not the part expected (" + std::to_string(px(a)) + ", " +
                         std::to_string(py) + "), the corner shows " + found);
        });
    };
    dt::tap_key('1');
    dt::expect_value("STATUS", "big.bmp   1660 x 700  100 %   as loaded");
    expect_corner("100 %", [](const Area& a) { return (1660 - a.w) / 2; }, (700 - 676) / 2);
    dt::tap_key(VK_RIGHT);
    dt::tap_key(VK_DOWN);  // 64 down reaches the bottom: 24
    expect_corner("arrows", [](const Area& a) { return (1660 - a.w) / 2 + 64; }, 24);
    dt::tap_key(VK_LEFT);
    dt::tap_key(VK_LEFT);
    dt::tap_key(VK_UP);
    expect_corner("arrows back", [](const Area& a) { return (1660 - a.w) / 2 - 64; }, 0);
    // Dragging left by 50 and up by 30 shows what lay right and below.
    dt::at_this_point("drag", [] {
        const Area a = picture_area();
        hl::move_pointer(a.x + 300, 300);
        hl::wait_ms(60);
        hl::press_button(1);
        hl::wait_ms(60);
        hl::move_pointer(a.x + 250, 270);
        hl::wait_ms(60);
        hl::release_button(1);
        hl::wait_ms(60);
    });
    expect_corner("dragged", [](const Area& a) { return (1660 - a.w) / 2 - 64 + 50; }, 24);
    dt::click("FIT");  // the button is F too
    dt::move_to(700, 690);
    dt::at_this_point("fitted again", [&] {
        if (object_value("STATUS") == "big.bmp   1660 x 700  100 %   as loaded") dt::fail("still at 100 %");
    });
    dt::click("EXIT");
    run_viewer((dir / "big.bmp").string());
}

TEST_F(Viewer, APhotoLargerThanTheCanvasIsShownWholeBesideTheControls) {
    // A 2400 x 1800 photo, larger than the canvas: light everywhere, so every shown point differs from the background.
    std::vector<unsigned char> rgb(2400 * 1800 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(160 + (i / 3 % 2400) % 90);
    test_support::write_file(dir / "wall.jpg", test_support::encode_jpeg(rgb, 2400, 1800, 85));
    std::filesystem::copy_file(dir / "wall.jpg", dir / "wall2.jpg");
    dt::at_this_point("whole", [] {
        const Area a = picture_area();
        // Limited by the width (830 / 2400 < 676 / 1800), the height in proportion, within a
        // pixel (the photo is reduced to the canvas first).
        const int w = a.w, h = (2 * 1800 * a.w + 2400) / (2 * 2400);
        const Point o = centred(w, h);
        auto bg = [](int x, int y) { return test_support::pixel_at(x, y) == BACKGROUND; };
        if (bg(o.x, o.y + 1) || bg(o.x + w - 1, o.y + h - 2) || bg(o.x + w / 2, o.y + h / 2))
            dt::fail("part of the photo is not shown");
        if (!bg(o.x + w / 2, o.y - 2) || !bg(o.x + w / 2, o.y + h + 1)) dt::fail("the photo is taller than fitting makes it");
        const std::string percent = std::to_string((w * 200 + 2400) / (2 * 2400));
        if (object_value("STATUS") != "wall.jpg   2400 x 1800  " + percent + " %   as loaded")
            dt::fail("status " + object_value("STATUS"));
        // Shown from a picture fitted to the area: nothing larger was decoded.
        find_picture("SHOWN");
        const PictureRect r = current_picture_rect();
        if (r.x2 - r.x1 + 1 != w || r.y2 - r.y1 + 1 != h) dt::fail("held at another size than shown");
    });
    // An effect and its undo work on the largest size the canvas room holds, at 100 % too.
    dt::tap_key('1');
    dt::tap_key('N');
    dt::tap_key('Z');
    auto held_at_room_size = [](const std::string& file) {
        return [file] {
            find_picture("SHOWN");
            const PictureRect r = current_picture_rect();
            // The canvas's columns and rows from where the picture starts to the canvas's edge.
            const PictureSize room = fit_size(2400, 1800, CANVAS_WIDTH - r.x1, CANVAS_HEIGHT - r.y1);
            if (r.x2 - r.x1 + 1 != room.width || r.y2 - r.y1 + 1 != room.height)
                dt::fail(file + " held at " + std::to_string(r.x2 - r.x1 + 1) + " x " + std::to_string(r.y2 - r.y1 + 1) +
                         ", not " + std::to_string(room.width) + " x " + std::to_string(room.height));
            if (object_value("STATUS") != file + "   2400 x 1800  100 %   as loaded")
                dt::fail("status " + object_value("STATUS"));
        };
    };
    dt::at_this_point("held at the canvas room's size", held_at_room_size("wall.jpg"));
    // The next photo opens at 100 % still, from the file's own pixels: held as fitted.
    dt::tap_key(VK_NEXT);
    dt::expect_value("STATUS", "wall2.jpg   2400 x 1800  100 %   as loaded");
    dt::tap_key(diridodur::platform::VK_ESCAPE);
    run_viewer((dir / "wall.jpg").string());
}

TEST_F(Viewer, UndoPutsBackTheExactPixelsOfEachStep) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    dt::tap_key('N');
    dt::tap_key('C');
    dt::tap_key('S');
    expect_shown(smoothed(half_red(negative(src))));
    dt::tap_key('Z');
    expect_shown(half_red(negative(src)));
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   undone");
    dt::click("UNDO");
    dt::move_to(700, 690);
    expect_shown(negative(src));
    dt::tap_key('Z');
    expect_shown(src);
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   as loaded");
    dt::tap_key('Z');  // nothing left to undo
    expect_shown(src);
    dt::tap_key('Q');
    run_viewer((dir / "small.bmp").string());
}

TEST_F(Viewer, PageDownAndUpWalkTheFolderInNameOrderAndTheTitleFollows) {
    // Byte order: capitals first. Other files are passed over.
    const Pic src = small_picture();
    std::filesystem::create_directories(dir / "walk");
    write_bmp24(dir / "walk" / "b.bmp", src);
    write_bmp24(dir / "walk" / "a one.bmp", src);
    write_bmp24(dir / "walk" / "Z.bmp", negative(src));
    test_support::write_file(dir / "walk" / "notes.txt", {'x'});
    diridodur::platform::Bitmap png{3, 2, std::vector<Color>(6, 0x3366CC)};
    ASSERT_TRUE(diridodur::platform::write_png((dir / "walk" / "c.png").string(), png));
    auto expect_file = [](const std::string& name) {
        dt::at_this_point("showing " + name, [name] {
            if (object_value("STATUS").rfind(name + "   ", 0) != 0) dt::fail("status " + object_value("STATUS"));
            if (diridodur::platform::get_window_text(main_window_handle()) != name + " - Diridodur viewer")
                dt::fail("title " + diridodur::platform::get_window_text(main_window_handle()));
        });
    };
    expect_file("a one.bmp");
    dt::tap_key(VK_NEXT);
    expect_file("b.bmp");
    dt::tap_key(VK_NEXT);
    expect_file("c.png");
    dt::tap_key(VK_NEXT);  // round to the first
    expect_file("Z.bmp");
    expect_shown(negative(src));
    dt::tap_key(VK_PRIOR);
    expect_file("c.png");
    dt::click("PREVIOUS");
    dt::move_to(700, 690);
    expect_file("b.bmp");
    dt::click("NEXT");
    dt::move_to(700, 690);
    expect_file("c.png");
    dt::click("EXIT");
    run_viewer((dir / "walk" / "a one.bmp").string());
}

TEST_F(Viewer, QAndEscapeEndTheViewer) {
    for (int key : {int('Q'), int('q'), diridodur::platform::VK_ESCAPE}) {
        SCOPED_TRACE(key);
        dt::start_scenario();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
        dt::wait(50);
        if (key == 'q') {
            dt::tap_key(diridodur::platform::VK_CAPITAL);  // lower case through Caps Lock off and on
            dt::tap_key(diridodur::platform::VK_CAPITAL);
        }
        dt::tap_key(key == 'q' ? 'Q' : key);
        run_viewer();
        EXPECT_FALSE(main_window_open());
    }
}

TEST_F(Viewer, FourClicksOnOneButtonWithoutMovingApplyFourTimes) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    dt::click("HALFRED");
    dt::at_this_point("three more clicks where the pointer rests", [] {
        for (int k = 0; k < 3; ++k) {
            hl::wait_ms(60);
            hl::press_button(1);
            hl::wait_ms(60);
            hl::release_button(1);
        }
    });
    dt::wait(60);
    dt::move_to(700, 690);
    expect_shown(half_red(half_red(half_red(half_red(src)))));
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
}

TEST_F(Viewer, SavesTheShownPictureAsABmpAndTheChoosersStartInItsFolder) {
    const Pic src = small_picture();
    std::filesystem::create_directories(dir / "in");
    write_bmp24(dir / "in" / "small.bmp", src);
    dt::tap_key('N');
    hl::answer_open_file((dir / "negative").string());  // typed without its extension
    dt::tap_key('W');
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   saved as negative.bmp, 6 x 5");
    hl::answer_open_file((dir / "negative.bmp").string());
    dt::click("OPEN");
    dt::move_to(700, 690);
    dt::expect_value("STATUS", "negative.bmp   6 x 5  100 %   as loaded");
    expect_shown(negative(src));
    dt::click("EXIT");
    run_viewer((dir / "in" / "small.bmp").string());
    // The whole picture, every row and column of the file.
    EXPECT_EQ(read_bmp24(dir / "negative.bmp").px, negative(src).px);
    ASSERT_GE(hl::file_choosers().size(), 1u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Save the picture as BMP, 6 x 5 (as edited)");
    const auto& requests = hl::file_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].folder, utf8_text(dir / "in"));
    EXPECT_EQ(requests[0].file_name, "small.bmp");
    EXPECT_FALSE(requests[1].save);
    EXPECT_EQ(requests[1].folder, utf8_text(dir / "in"));
    for (const char* p : {"*.jpg", "*.JPEG", "*.png", "*.bmp", "*.ixo"})
        EXPECT_NE(std::find(requests[1].patterns.begin(), requests[1].patterns.end(), p), requests[1].patterns.end()) << p;
    EXPECT_TRUE(hl::message_boxes().empty());
}

}  // namespace

// A picture held reduced is saved at its file's size while it is unedited, and at the
// size its effects were applied at once edited, as the chooser's title says first; what
// was saved opens again, fitted, however large.
TEST_F(Viewer, SavesAtTheFilesOwnSizeUntilEditedAndOpensWhatItSaved) {
    const int W0 = 1600, H0 = 1200;
    diridodur::platform::Bitmap png{W0, H0, std::vector<Color>(static_cast<std::size_t>(W0) * H0)};
    for (int y = 0; y < H0; ++y)
        for (int x = 0; x < W0; ++x) png.pixels[static_cast<std::size_t>(y) * W0 + x] = rgb(x % 251, y % 241, (x + y) % 239);
    ASSERT_TRUE(diridodur::platform::write_png(utf8_text(dir / "big.png"), png));
    auto status_ends = [](const std::string& what, const std::string& end) {
        dt::at_this_point(what, [end] {
            const std::string st = object_value("STATUS");
            if (st.size() < end.size() || st.compare(st.size() - end.size(), end.size(), end) != 0) dt::fail("status " + st);
        });
    };
    hl::answer_open_file(utf8_text(dir / "full.bmp"));
    dt::tap_key('W');
    status_ends("saved whole", "saved as full.bmp, 1600 x 1200");
    dt::tap_key('N');
    int edited_w = 0, edited_h = 0;
    dt::at_this_point("held for the effect", [&] {
        find_picture("SHOWN");
        const PictureRect r = current_picture_rect();
        edited_w = r.x2 - r.x1 + 1;
        edited_h = r.y2 - r.y1 + 1;
        if (edited_w >= W0 || edited_h >= H0) dt::fail("held at the file's size: the test shows nothing");
    });
    hl::answer_open_file(utf8_text(dir / "edited.bmp"));
    dt::tap_key('W');
    dt::at_this_point("saved as edited", [&] {
        const std::string end = "saved as edited.bmp, " + std::to_string(edited_w) + " x " + std::to_string(edited_h);
        if (object_value("STATUS").find(end) == std::string::npos) dt::fail("status " + object_value("STATUS"));
    });
    // The folder in name order: big.png, edited.bmp, full.bmp.
    dt::tap_key(VK_NEXT);
    dt::at_this_point("the edited file opens", [&] {
        const std::string start = "edited.bmp   " + std::to_string(edited_w) + " x " + std::to_string(edited_h);
        if (object_value("STATUS").rfind(start, 0) != 0) dt::fail("status " + object_value("STATUS"));
    });
    dt::tap_key(VK_NEXT);
    dt::at_this_point("the whole file opens fitted", [] {
        if (object_value("STATUS").rfind("full.bmp   1600 x 1200  ", 0) != 0) dt::fail("status " + object_value("STATUS"));
    });
    dt::click("EXIT");
    run_viewer(utf8_text(dir / "big.png"));
    EXPECT_TRUE(hl::message_boxes().empty());
    const Pic full = read_bmp24(dir / "full.bmp");
    ASSERT_EQ(full.w, W0);
    ASSERT_EQ(full.h, H0);
    EXPECT_TRUE(full.px == png.pixels);
    const Pic edited = read_bmp24(dir / "edited.bmp");
    EXPECT_EQ(edited.w, edited_w);
    EXPECT_EQ(edited.h, edited_h);
    ASSERT_EQ(hl::file_choosers().size(), 2u);
    EXPECT_EQ(hl::file_choosers()[0].title, "Save the picture as BMP, 1600 x 1200");
    EXPECT_EQ(hl::file_choosers()[1].title,
              "Save the picture as BMP, " + std::to_string(edited_w) + " x " + std::to_string(edited_h) + " (as edited)");
}

// More effects than the undo memory holds steps for: undoing them all still ends with
// the picture as loaded (read again from its file), as the status line says.
TEST_F(Viewer, UndoingMoreStepsThanTheMemoryKeepsEndsAsLoaded) {
    const int W0 = 2000, H0 = 1100;  // some 8.8 MB a step: 64 MB keep seven
    diridodur::platform::Bitmap png{W0, H0, std::vector<Color>(static_cast<std::size_t>(W0) * H0)};
    for (int y = 0; y < H0; ++y)
        for (int x = 0; x < W0; ++x) png.pixels[static_cast<std::size_t>(y) * W0 + x] = rgb(x % 253, y % 247, (x * y) % 251);
    ASSERT_TRUE(diridodur::platform::write_png(utf8_text(dir / "wide.png"), png));
    auto held_sum = [] {
        find_picture("SHOWN");
        const PictureRect r = current_picture_rect();
        std::uint64_t sum = 0;
        for (int y = r.y1 + 1; y <= r.y2 + 1; ++y)
            for (int x = r.x1 + 1; x <= r.x2 + 1; ++x) sum = sum * 31 + get_canvas_pixel(x, y);
        return sum;
    };
    std::uint64_t loaded = 0;
    dt::tap_key('T');  // held at the canvas room's size, as the effects hold it, by tiling
    dt::tap_key('T');
    dt::at_this_point("as loaded", [&] { loaded = held_sum(); });
    for (int key : {'N', 'H', 'N', 'H', 'N', 'V', 'N', 'H'}) dt::tap_key(key);
    for (int k = 0; k < 8; ++k) dt::tap_key('Z');
    dt::at_this_point("all undone", [&] {
        if (held_sum() != loaded) dt::fail("the picture is not as loaded");
        if (object_value("STATUS").find("as loaded") == std::string::npos) dt::fail("status " + object_value("STATUS"));
    });
    dt::tap_key('Z');  // nothing more to undo
    dt::at_this_point("still as loaded", [&] {
        if (held_sum() != loaded) dt::fail("changed by an undo with nothing to undo");
    });
    dt::click("EXIT");
    run_viewer(utf8_text(dir / "wide.png"));
    EXPECT_TRUE(hl::message_boxes().empty());
}

// After a file that could not be opened, Page Down and Up walk on from it.
TEST_F(Viewer, PageDownAfterAFailedOpenWalksOn) {
    const Pic src = small_picture();
    write_bmp24(dir / "a.bmp", src);
    test_support::write_file(dir / "b.bmp", {'B', 'M', 1, 2});  // cut short
    write_bmp24(dir / "c.bmp", negative(src));
    hl::answer_open_file(utf8_text(dir / "b.bmp"));
    dt::tap_key('O');
    dt::expect_value("STATUS", "Could not load b.bmp");
    dt::tap_key(VK_NEXT);
    dt::expect_value("STATUS", "c.bmp   6 x 5  100 %   as loaded");
    expect_shown(negative(src));
    hl::answer_open_file(utf8_text(dir / "b.bmp"));
    dt::tap_key('O');
    dt::tap_key(VK_PRIOR);
    dt::expect_value("STATUS", "a.bmp   6 x 5  100 %   as loaded");
    dt::click("EXIT");
    run_viewer(utf8_text(dir / "a.bmp"));
    EXPECT_EQ(hl::message_boxes().size(), 2u);  // one for each failed open
}

// ---- zoom, turns, full screen, slideshow ----------------------------------------------

// A PNG wider and taller than the canvas room below the skin, every pixel told apart by
// its colour, so that 100 % can only come from the file's own pixels and any point
// shown names the file's pixel there.
constexpr int ZW = 2200, ZH = 900;
Color zoom_pixel(int x, int y) { return rgb(x % 251, y % 241, x / 251 + 16 * (y / 241)); }
std::pair<int, int> zoom_place(Color c) { return {b_of(c) % 16 * 251 + r_of(c), b_of(c) / 16 * 241 + g_of(c)}; }

// At `percent` (100 or more), whether the area shows the file's pixels with one of the
// candidate pan positions: result k along a side shows the file's pixel k * 100 / percent.
bool shows_zoomed(int percent, const std::vector<int>& xs, const std::vector<int>& ys, std::string& why) {
    const Area a = picture_area();
    for (int vx : xs)
        for (int vy : ys) {
            bool all = true;
            for (int k = 0; k < 60 && all; ++k) {
                const int X = (k * 131) % a.w, Y = (k * 71) % a.h;
                all = test_support::pixel_at(a.x + X, a.y + Y) == zoom_pixel((vx + X) * 100 / percent, (vy + Y) * 100 / percent);
            }
            if (all) return true;
        }
    const auto [fx, fy] = zoom_place(test_support::pixel_at(a.x, a.y));
    why = "the area's top-left shows the file's pixel " + std::to_string(fx) + ", " + std::to_string(fy);
    return false;
}

TEST_F(Viewer, ZoomShowsTheFilesOwnPixelsAndKeepsThePixelUnderThePointer) {
    diridodur::platform::Bitmap png{ZW, ZH, std::vector<Color>(static_cast<std::size_t>(ZW) * ZH)};
    for (int y = 0; y < ZH; ++y)
        for (int x = 0; x < ZW; ++x) png.pixels[static_cast<std::size_t>(y) * ZW + x] = zoom_pixel(x, y);
    ASSERT_TRUE(diridodur::platform::write_png(utf8_text(dir / "zoom.png"), png));
    dt::at_this_point("fitted", [] {
        const Area a = picture_area();
        const int percent = (a.w * 200 + ZW) / (2 * ZW);
        if (object_value("STATUS") != "zoom.png   2200 x 900  " + std::to_string(percent) + " %   as loaded")
            dt::fail("status " + object_value("STATUS"));
    });
    // 1: the file's pixels one for one, its centre in the area's centre within a pixel.
    dt::tap_key('1');
    dt::expect_value("STATUS", "zoom.png   2200 x 900  100 %   as loaded");
    // The file's own pixels come from a thread of their own; the viewer draws them at
    // its next look for input after they are there.
    dt::at_this_point("decoded", [] { viewer::wait_for_all_decoding(); });
    dt::wait(100);
    Color under = 0;
    const int PX = 200, PY = 300;  // where the pointer rests, from the area's top-left
    dt::at_this_point("100 %", [&] {
        const Area a = picture_area();
        const int cx = (ZW - a.w) / 2, cy = (ZH - a.h) / 2;
        std::string why;
        if (!shows_zoomed(100, {cx - 1, cx, cx + 1}, {cy - 1, cy, cy + 1}, why)) dt::fail("100 %: " + why);
        under = test_support::pixel_at(a.x + PX, a.y + PY);
        hl::move_pointer(a.x + PX, a.y + PY);
        hl::turn_wheel(1);
        hl::wait_ms(60);  // the checks come after the zoom's work
    });
    // One notch of the wheel: 150 %, the file's pixel under the pointer still under it;
    // another: 200 %, every pixel of the area the file's at twice its size.
    dt::expect_value("STATUS", "zoom.png   2200 x 900  150 %   as loaded");
    auto still_under = [&](const std::string& what) {
        dt::at_this_point(what, [&, what] {
            const Area a = picture_area();
            if (test_support::pixel_at(a.x + PX, a.y + PY) != under) dt::fail(what + ": another pixel under the pointer");
        });
    };
    still_under("150 %");
    dt::at_this_point("wheel again", [] {
        hl::turn_wheel(1);
        hl::wait_ms(60);
    });
    dt::expect_value("STATUS", "zoom.png   2200 x 900  200 %   as loaded");
    still_under("200 %");
    dt::at_this_point("200 %", [&] {
        const auto [fx, fy] = zoom_place(under);
        std::string why;
        if (!shows_zoomed(200, {2 * fx - PX, 2 * fx + 1 - PX}, {2 * fy - PY, 2 * fy + 1 - PY}, why)) dt::fail("200 %: " + why);
    });
    // - and + (main keyboard and number pad), the wheel down, and F back to the whole.
    dt::tap_key(0xBD);
    dt::expect_value("STATUS", "zoom.png   2200 x 900  150 %   as loaded");
    dt::tap_key(0x6B);
    dt::expect_value("STATUS", "zoom.png   2200 x 900  200 %   as loaded");
    dt::at_this_point("wheel down", [] {
        hl::turn_wheel(-3);
        hl::wait_ms(60);
    });
    dt::expect_value("STATUS", "zoom.png   2200 x 900  75 %   as loaded");
    dt::tap_key('F');
    dt::at_this_point("fitted again", [] {
        if (object_value("STATUS").find(" 75 %") != std::string::npos) dt::fail("status " + object_value("STATUS"));
    });
    dt::click("EXIT");
    run_viewer(utf8_text(dir / "zoom.png"));
    EXPECT_TRUE(hl::message_boxes().empty());
}

TEST(ViewerZoomLevels, StepFromAnySizeToTheNextLevelAndStopAtTheEnds) {
    struct Case {
        double from;
        int steps;
        double to;
    };
    const Case cases[] = {{100, 1, 150}, {100, -1, 75}, {20.6, 1, 25}, {20.6, -1, 20}, {33.3, 1, 50},
                          {100, 3, 300}, {1600, 1, 1600}, {5, -2, 5}, {7, -1, 5}, {100, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.steps));
        EXPECT_DOUBLE_EQ(viewer::zoom_level_from(c.from, c.steps), c.to);
    }
}

// The picture turned a quarter clockwise (the top row becomes the right column) and
// anticlockwise.
Pic turned_right(const Pic& p) {
    Pic t{p.h, p.w, std::vector<Color>(p.px.size())};
    for (int y = 1; y <= t.h; ++y)
        for (int x = 1; x <= t.w; ++x) t.at(x, y) = p.at(y, p.h - x + 1);
    return t;
}
Pic turned_left(const Pic& p) {
    Pic t{p.h, p.w, std::vector<Color>(p.px.size())};
    for (int y = 1; y <= t.h; ++y)
        for (int x = 1; x <= t.w; ++x) t.at(x, y) = p.at(p.w - y + 1, x);
    return t;
}

TEST_F(Viewer, QuarterTurnsByKeyAndButtonAreUndoneAndSavedTurned) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    dt::tap_key('K');
    expect_shown(turned_right(src));
    dt::expect_value("STATUS", "small.bmp   5 x 6  100 %   turned right");
    dt::tap_key('N');
    expect_shown(negative(turned_right(src)));
    dt::tap_key('Z');
    dt::tap_key('Z');
    expect_shown(src);
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   as loaded");
    dt::click("TURNLEFT");
    dt::move_to(700, 690);
    expect_shown(turned_left(src));
    dt::tap_key('J');
    expect_shown(turned_left(turned_left(src)));
    hl::answer_open_file((dir / "turned.bmp").string());
    dt::tap_key('W');
    dt::expect_value("STATUS", "small.bmp   6 x 5  100 %   saved as turned.bmp, 6 x 5");
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
    EXPECT_EQ(read_bmp24(dir / "turned.bmp").px, turned_left(turned_left(src)).px);
}

TEST_F(Viewer, APhotoTurnedUprightIsHeldWithinTheCanvasAndShownWhole) {
    // A wide photo held at the canvas room's width would stand taller than the room.
    std::vector<unsigned char> rgb(2400 * 1800 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(100 + (i / 3 % 2400) % 120);
    test_support::write_file(dir / "wall.jpg", test_support::encode_jpeg(rgb, 2400, 1800, 85));
    dt::tap_key('K');
    dt::at_this_point("upright and whole", [] {
        find_picture("SHOWN");
        const PictureRect r = current_picture_rect();
        if (r.y2 + 1 > CANVAS_HEIGHT || r.x2 - r.x1 >= r.y2 - r.y1) dt::fail("not held upright within the canvas");
        const Area a = picture_area();
        const int h = a.h, w = (2 * 1800 * a.h + 2400) / (2 * 2400);
        const std::string percent = std::to_string((w * 200 + 1800) / (2 * 1800));
        if (object_value("STATUS") != "wall.jpg   1800 x 2400  " + percent + " %   turned right")
            dt::fail("status " + object_value("STATUS"));
        const Point o = centred(w, h);
        if (test_support::pixel_at(o.x + w / 2, o.y + 1) == BACKGROUND ||
            test_support::pixel_at(o.x + w / 2, o.y + h - 2) == BACKGROUND)
            dt::fail("not shown from top to bottom");
        if (test_support::pixel_at(o.x - 2, a.h / 2) != BACKGROUND || test_support::pixel_at(o.x + w + 1, a.h / 2) != BACKGROUND)
            dt::fail("wider than upright");
    });
    dt::tap_key('Q');
    run_viewer((dir / "wall.jpg").string());
}

TEST_F(Viewer, FullScreenAndBackByKeyF11AndEscapeWithThePictureRefitted) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    auto expect_window = [](const std::string& what, int w, int h) {
        dt::at_this_point(what, [what, w, h] {
            const diridodur::platform::Rect r = diridodur::platform::get_window_rect(main_window_handle());
            if (r.right - r.left != w || r.bottom - r.top != h || screen_width() != w || screen_height() != h)
                dt::fail(what + ": the window is " + std::to_string(r.right - r.left) + " x " +
                         std::to_string(r.bottom - r.top));
            // The status line at the bottom, the picture in the middle of the rest.
            if (test_support::pixel_at(w - 5, h - 2) != rgb(22, 28, 46))
                dt::fail(what + ": no status line at the bottom, " + std::to_string(test_support::pixel_at(w - 5, h - 2)) +
                         " " + std::to_string(hl::window_pixels().width) + " x " + std::to_string(hl::window_pixels().height));
            const int area_x = picture_area().x;
            const int cx = area_x + (w - area_x - 6) / 2, cy = (h - 24 - 5) / 2;
            if (test_support::pixel_at(cx, cy) != small_picture().at(1, 1)) dt::fail(what + ": the picture is not centred");
        });
    };
    expect_window("windowed", W, H);
    dt::tap_key('M');
    expect_window("full screen", 1024, 768);
    dt::tap_key(diridodur::platform::VK_ESCAPE);  // back, and the viewer goes on
    expect_window("windowed again", W, H);
    dt::tap_key(0x7A);  // F11
    expect_window("full screen by F11", 1024, 768);
    dt::click("FULLSCREEN");
    dt::move_to(700, 690);
    expect_window("windowed by the button", W, H);
    // The desktop resizing the window (a window manager's maximise) lays it out too.
    dt::at_this_point("maximised", [] {
        hl::resize_window(1024, 740);
        hl::wait_ms(60);
    });
    expect_window("maximised by the desktop", 1024, 740);
    dt::tap_key(diridodur::platform::VK_ESCAPE);
    run_viewer((dir / "small.bmp").string());
    EXPECT_EQ(hl::full_screen_requests(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(Viewer, SlideshowWalksTheFolderEveryThreeSecondsFromPicturesDecodedAhead) {
    const Pic src = small_picture();
    std::filesystem::create_directories(dir / "show");
    write_bmp24(dir / "show" / "a.bmp", src);
    write_bmp24(dir / "show" / "b.bmp", negative(src));
    write_bmp24(dir / "show" / "c.bmp", mirror_h(src));
    dt::tap_key('P');
    dt::expect_value("STATUS", "a.bmp   6 x 5  100 %   slideshow");
    dt::wait(1000);
    // b is decoded by now (its thread is let finish, as in real time it has long since):
    // what its file holds from here on is not what shows.
    dt::at_this_point("b changed on disk", [&] {
        viewer::wait_for_all_decoding();
        write_bmp24(dir / "show" / "b.bmp", src);
    });
    dt::wait(1900);
    dt::expect_value("STATUS", "a.bmp   6 x 5  100 %   slideshow");
    dt::wait(200);
    dt::expect_value("STATUS", "b.bmp   6 x 5  100 %   as loaded");
    expect_shown(negative(src));
    dt::at_this_point("c decoded", [] { viewer::wait_for_all_decoding(); });
    dt::wait(3000);
    dt::expect_value("STATUS", "c.bmp   6 x 5  100 %   as loaded");
    expect_shown(mirror_h(src));
    dt::tap_key('P');  // stopped: nothing changes any more
    dt::wait(4000);
    dt::expect_value("STATUS", "c.bmp   6 x 5  100 %   slideshow stopped");
    dt::tap_key('Q');
    run_viewer((dir / "show" / "a.bmp").string());
}
