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

#include "examples/viewer/viewer.h"
#include "diridodur/platform/file_dialog.h"  // the chooser's own answers
#include "diridodur/platform/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"

namespace {

namespace hl = platform::headless;
namespace dt = diridodur::testing;
using namespace diridodur;

constexpr int W = 1020, H = 700;  // the viewer's window
constexpr Color BACKGROUND = 0x404040;
constexpr Color BLACK = 0, MAGENTA = 0xFF00FF;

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
Pic read_bmp24(const std::string& path) {
    const test_support::Bytes b = test_support::read_file(path);
    auto u32 = [&](std::size_t o) { return static_cast<int>(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | b[o + 3] << 24); };
    Pic p{u32(18), u32(22), {}};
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
// colour of the top-left pixel shown (2, 2).
constexpr Color CORNER = 0x5AC80A;
Pic small_picture() {
    Pic p{6, 5, std::vector<Color>(30)};
    for (int y = 1; y <= p.h; ++y)
        for (int x = 1; x <= p.w; ++x)
            p.at(x, y) = (x + y) % 4 == 0 ? CORNER : rgb(40 * x + 3, 30 * y + 1, 10 * x + 20 * y);
    return p;
}

// The effects' rules for a BMP picture, whose file column 1 and row 1 are not shown.
// The mirrors leave the last column and row in place; the negative, the channel
// scaling and the scan lines work on every shown pixel; smoothing on all but the
// last column and row, from the neighbours as they were.
Pic negative(Pic p) {
    for (Color& c : p.px) c = rgb(255 - r_of(c), 255 - g_of(c), 255 - b_of(c));
    return p;
}
Pic mirror_h(const Pic& p) {
    Pic m = p;
    for (int y = 2; y <= p.h - 1; ++y)
        for (int x = 2; x <= p.w - 1; ++x) m.at(x, y) = p.at(p.w + 1 - x, y);
    return m;
}
Pic mirror_v(const Pic& p) {
    Pic m = p;
    for (int y = 2; y <= p.h - 1; ++y)
        for (int x = 2; x <= p.w - 1; ++x) m.at(x, y) = p.at(x, p.h + 1 - y);
    return m;
}
Pic half_red(Pic p) {
    for (Color& c : p.px) c = rgb(static_cast<int>(std::nearbyint(r_of(c) * 0.5)), g_of(c), b_of(c));  // half to even
    return p;
}
Pic replace_corner(Pic p) {
    const Color old = p.at(2, 2);
    for (Color& c : p.px)
        if (c == old) c = MAGENTA;
    return p;
}
Pic smoothed(const Pic& p) {
    Pic s = p;
    for (int y = 2; y <= p.h - 2; ++y)
        for (int x = 2; x <= p.w - 2; ++x) {
            const Color c = p.at(x, y), r = p.at(x + 1, y), d = p.at(x, y + 1), g = p.at(x + 1, y + 1);
            auto mix = [&](int (*part)(Color)) {
                return ((part(c) + part(r)) / 2 + (part(c) + part(d)) / 2 + (part(c) + part(g)) / 2) / 3;
            };
            s.at(x, y) = rgb(mix(r_of), mix(g_of), mix(b_of));
        }
    return s;
}
Pic scan_lines_gap2(Pic p) {
    for (int y = 2; y <= p.h; y += 3)
        for (int x = 2; x <= p.w; ++x) p.at(x, y) = BLACK;
    return p;
}

// Where file pixel (2, 2) of a w x h BMP lands when the viewer centres it.
int centred_left(int w) { return W / 2 - (w - 2) / 2 + 1; }
int centred_top(int h) { return H / 2 - (h - 2) / 2 + 1; }

// Checks, at this point of the script, every shown pixel of a centred BMP picture.
void expect_shown(const Pic& p) {
    for (int y = 2; y <= p.h; ++y)
        for (int x = 2; x <= p.w; ++x)
            dt::expect_pixel(centred_left(p.w) + x - 2, centred_top(p.h) + y - 2, p.at(x, y));
}

class Viewer : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dt::start_scenario();
        ASSERT_TRUE(platform::set_current_directory(test_support::source_path("resources")));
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
    dt::expect_value("STATUS", "random_37x23.bmp   37 x 23   as loaded");
    expect_shown(p);
    // The file's first column and row are not shown, and nothing lies around the picture.
    dt::expect_pixel(centred_left(37) - 1, centred_top(23) + 5, BACKGROUND);
    dt::expect_pixel(centred_left(37) + 5, centred_top(23) - 1, BACKGROUND);
    dt::expect_pixel(centred_left(37) + 36, centred_top(23) + 5, BACKGROUND);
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
        {"jpeg/baseline_640x480.jpg", "baseline_640x480.jpg   640 x 480   as loaded"},
        {"ixo/photo_ixo1_37x23.ixo", "photo_ixo1_37x23.ixo   37 x 23   as loaded"},
    };
    for (const Case& c : cases) {
        hl::answer_open_file(sample(c.file));
        dt::tap_key('O');
        dt::expect_value("STATUS", c.status);
        // The canvas rectangle the store gives the picture, shown centred: its first
        // pixel at the centre less half its size, the background just past its end.
        dt::at_this_point(std::string("placement of ") + c.file, [] {
            const struct {
                int x1, y1, x2, y2;
            } r = {picture_info("SHOWN", "X"), picture_info("SHOWN", "Y"), picture_info("SHOWN", "X2"),
                   picture_info("SHOWN", "Y2")};
            const int left = W / 2 - (r.x2 - r.x1) / 2 + 1, top = H / 2 - (r.y2 - r.y1) / 2 + 1;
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
    expect_shown(negative(src));
    dt::expect_value("STATUS", "small.bmp   6 x 5   Negative");
    dt::tap_key('N');
    expect_shown(src);
    dt::click("MIRRORH");
    expect_shown(mirror_h(src));
    dt::tap_key('H');
    expect_shown(src);
    dt::tap_key('C');
    const Pic halved = half_red(src);
    expect_shown(halved);
    dt::expect_value("STATUS", "small.bmp   6 x 5   Red 50%");
    dt::click("REPLACE");
    const Pic replaced = replace_corner(halved);
    expect_shown(replaced);
    dt::tap_key('V');
    const Pic flipped = mirror_v(replaced);
    expect_shown(flipped);
    dt::click("SMOOTH");
    const Pic smooth = smoothed(flipped);
    expect_shown(smooth);
    dt::tap_key('L');
    expect_shown(scan_lines_gap2(smooth));
    dt::expect_value("STATUS", "small.bmp   6 x 5   Scan lines");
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
        for (int y = 2; y <= p.h; ++y)
            for (int x = 2; x <= p.w; ++x) {
                const Color c = test_support::pixel_at(centred_left(p.w) + x - 2, centred_top(p.h) + y - 2);
                if (c == p.at(x, y)) ++kept;
                else if (c == BLACK) ++black;
                else ++other;
            }
        // 792 points, each blackened with probability 1/4: 198 on average, 12 the deviation.
        if (other != 0 || black < 120 || black > 280)
            dt::fail("dissolve: " + std::to_string(black) + " black, " + std::to_string(other) + " changed otherwise");
    });
    dt::expect_value("STATUS", "random_37x23.bmp   37 x 23   Dissolve");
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
        dt::expect_pixel(centred_left(37) + 10, centred_top(23) + 10, BACKGROUND);
        hl::answer_open_file(good);
        dt::tap_key('O');
        dt::expect_value("STATUS", "random_37x23.bmp   37 x 23   as loaded");
        expect_shown(p);
    }
    dt::click("EXIT");
    run_viewer();
}

TEST_F(Viewer, CancelledOrFailedChooserKeepsThePicture) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    hl::answer_open_file(std::nullopt);  // cancelled
    dt::click("OPEN");
    dt::move_to(700, 100);  // off the button, so that the checks come after the key's work
    expect_shown(src);
    dt::expect_value("STATUS", "small.bmp   6 x 5   as loaded");
    hl::answer_open_file(std::nullopt, platform::CDERR_INITIALIZATION);
    dt::tap_key('O');
    dt::expect_message_box("The file chooser did not open (INIT).");
    expect_shown(src);
    dt::expect_value("STATUS", "small.bmp   6 x 5   as loaded");
    dt::click("EXIT");
    run_viewer((dir / "small.bmp").string());
    EXPECT_EQ(hl::file_choosers().size(), 2u);
}

TEST_F(Viewer, OddFileNamesOpenFromTheCommandLineAndTheChooser) {
    // Blanks, brackets, commas and dots in the name and a dot in the folder: all of them
    // are separators to the picture store's lookups. "é" is one byte in Windows-1252.
    const Pic src = small_picture();
    std::filesystem::create_directories(dir / "my.pictures");
    const std::filesystem::path odd = dir / "my.pictures" / "holiday (1), v2 \xC3\xA9.bmp";
    write_bmp24(odd, src);
    const std::string status = "holiday (1), v2 \xE9.bmp   6 x 5   as loaded";
    dt::expect_value("STATUS", status);
    expect_shown(src);
    dt::tap_key('N');
    expect_shown(negative(src));
    hl::answer_open_file(odd.string());  // the chooser answers in UTF-8 as well
    dt::click("OPEN");
    dt::expect_value("STATUS", status);
    expect_shown(src);
    dt::click("EXIT");
    run_viewer(odd.string());
}

TEST_F(Viewer, ANameOutsideTheCodePageIsRefusedAndTheViewerGoesOn) {
    const std::filesystem::path snowman = dir / "snow \xE2\x98\x83.bmp";
    write_bmp24(snowman, small_picture());
    dt::expect_message_box("The file name " + dir.string() +
                           "/snow ?.bmp cannot be used: it has characters outside the Windows-1252 character set.");
    dt::expect_value("STATUS", "No picture: Open (O) chooses one");
    hl::answer_open_file(snowman.string());
    dt::click("OPEN");  // the chooser refuses it the same way
    dt::expect_message_box("The file name " + dir.string() +
                           "/snow ?.bmp cannot be used: it has characters outside the Windows-1252 character set.");
    dt::expect_value("STATUS", "No picture: Open (O) chooses one");
    dt::click("EXIT");
    run_viewer(snowman.string());
}

TEST_F(Viewer, TiledViewByCheckBoxAndByKey) {
    const Pic src = small_picture();
    write_bmp24(dir / "small.bmp", src);
    // Tiles start at (1, 1) and step by the shown size less one (5 - 1 across, 4 - 1
    // down): file pixel (x, y) of tile (i, j) lands on (4i + x, 3j + y).
    auto expect_tile = [&](int i, int j, bool tiled) {
        for (int y = 2; y <= 4; ++y)
            for (int x = 2; x <= 5; ++x) dt::expect_pixel(4 * i + x, 3 * j + y, tiled ? src.at(x, y) : BACKGROUND);
    };
    dt::click("TILED");
    dt::move_to(700, 100);
    dt::expect_value("TILED", "3");
    expect_tile(100, 100, true);
    expect_tile(200, 30, true);
    dt::tap_key('N');  // effects apply to the tiled view too
    dt::expect_pixel(4 * 100 + 3, 3 * 100 + 3, negative(src).at(3, 3));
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
    dt::expect_value("STATUS", "small.bmp   6 x 5   Mirror H");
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

}  // namespace
