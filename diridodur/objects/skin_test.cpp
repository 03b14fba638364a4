#include "diridodur/objects/skin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"  // a base directory of the test's choosing
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/objects/skin_internal.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/ixo_reader_internal.h"  // the reader's reset between loads
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
namespace fs = std::filesystem;

struct Size {
    std::int32_t w, h;
};

class Skin : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        clear_pictures();
        transparency_off();
        reset_ixo_reader_state();
        previous_dir = platform::current_directory();
        root = test_support::scratch_dir("skin");
        ASSERT_TRUE(platform::set_current_directory(root.string()));
    }
    void TearDown() override {
        platform::set_current_directory(previous_dir);
        fs::remove_all(root);
    }

    // Writes the 34 pieces of skin `name` below `where`: piece k is size(k), filled with
    // its own colour and with a pixel of the colour key at (1, 1).
    // Green `shade` tells skins apart.
    static void write_skin(const fs::path& where, const std::string& name, const std::function<Size(int)>& size,
                           int shade = 0) {
        const fs::path dir = where / "Resources" / name;
        fs::create_directories(dir / "Window");
        for (int k = 1; k <= SKIN_PIECES; ++k) {
            const Size s = size(k);
            const std::string text = "{*piece=ixo1*[BK(" + std::to_string(k) + "," + std::to_string(shade) +
                                     ",0)][LENGTH(" + std::to_string(s.w) + ")][WIDTH(" + std::to_string(s.h) +
                                     ")]&c123,123,0p1,1}";
            const fs::path file = (k < FIRST_WINDOW_PIECE ? dir : dir / "Window") / (std::string(SKIN_PIECE_NAMES[k - 1]) + ".ixo");
            test_support::write_file(file, test_support::Bytes(text.begin(), text.end()));
        }
    }

    // The stored rectangle of a piece: its load position and the far corner.
    static std::vector<std::int32_t> entry(const std::string& piece) {
        EXPECT_NE(find_picture(piece), 0) << piece;
        const PictureRect r = current_picture_rect();
        return {r.x1, r.y1, r.x2 + 1, r.y2 + 1};
    }

    std::string previous_dir;
    fs::path root;
};

TEST_F(Skin, ThirtyFourTenByTenPiecesLieInOneRow) {
    write_skin(root, "ten", [](int) { return Size{10, 10}; });
    const std::size_t boxes = hl::message_boxes().size();
    load_skin("ten");
    EXPECT_EQ(hl::message_boxes().size(), boxes);
    for (int k = 1; k <= SKIN_PIECES; ++k) {
        SCOPED_TRACE(SKIN_PIECE_NAMES[k - 1]);
        const std::int32_t lx = 2 + 11 * (k - 1);
        EXPECT_EQ(entry(SKIN_PIECE_NAMES[k - 1]), (std::vector<std::int32_t>{lx, 2, lx + 10, 12}));
        EXPECT_EQ(get_canvas_pixel(lx + 2, 3), make_color(k, 0, 0));  // a pixel of its own colour
    }
    EXPECT_EQ(find_picture("up2left"), SKIN_PIECES);
    EXPECT_EQ(load_position_x(), 1);
    EXPECT_EQ(load_position_y(), 12);  // 1 + row height 9 + 2
    EXPECT_EQ(platform::current_directory(), root.string());
    EXPECT_EQ(base_directory(), root.string() + PATH_SEPARATOR);
    EXPECT_EQ(transparent_color(), make_color(123, 123, 0));
}

// The row height only grows, and a piece that makes x reach 1821 ends the row.
TEST_F(Skin, WidePiecesStartASecondRow) {
    write_skin(root, "wide", [](int k) { return k == 2 || k == 3 ? Size{900, 20} : Size{10, 10}; });
    load_skin("wide");
    EXPECT_EQ(entry("btnl1"), (std::vector<std::int32_t>{2, 2, 12, 12}));
    EXPECT_EQ(entry("btnl2"), (std::vector<std::int32_t>{13, 2, 913, 22}));
    EXPECT_EQ(entry("btnl3"), (std::vector<std::int32_t>{914, 2, 1814, 22}));
    EXPECT_EQ(entry("wnddn"), (std::vector<std::int32_t>{1815, 2, 1825, 12}));  // x was 1814: still this row
    EXPECT_EQ(entry("wndup"), (std::vector<std::int32_t>{2, 23, 12, 33}));      // y = 1 + 19 + 2
    EXPECT_EQ(entry("up2left"), (std::vector<std::int32_t>{2 + 11 * 29, 23, 12 + 11 * 29, 33}));
    EXPECT_EQ(load_position_y(), 22 + 19 + 2);
}

TEST_F(Skin, ASkinBelowAnotherCurrentDirectoryBecomesTheBase) {
    const fs::path elsewhere = root / "elsewhere";
    write_skin(elsewhere, "mine", [](int) { return Size{4, 3}; });
    set_base_directory(root.string());
    ASSERT_TRUE(platform::set_current_directory(elsewhere.string()));
    load_skin("mine");
    EXPECT_EQ(base_directory(), elsewhere.string() + PATH_SEPARATOR);
    EXPECT_EQ(platform::current_directory(), elsewhere.string());
    EXPECT_EQ(picture_info("downleft", "sizex"), 3);
    EXPECT_EQ(picture_info("downleft", "sizey"), 2);
}

// A second skin starts its layout at canvas (3, 3) again, over the first one's pixels;
// lookups find its pieces before the first one's, and transparency stays on.
TEST_F(Skin, ASecondSkinIsLaidOutAfreshAndItsPiecesWin) {
    write_skin(root, "ten", [](int) { return Size{10, 10}; });
    write_skin(root, "five", [](int) { return Size{5, 5}; }, 200);
    load_skin("ten");
    load_skin("five");
    EXPECT_EQ(find_picture("btnl1"), SKIN_PIECES + 1);
    EXPECT_EQ(entry("btnl1"), (std::vector<std::int32_t>{2, 2, 7, 7}));
    EXPECT_EQ(entry("up2left"), (std::vector<std::int32_t>{2 + 6 * 33, 2, 7 + 6 * 33, 7}));
    EXPECT_EQ(load_position_y(), 7);  // 1 + row height 4 + 2
    EXPECT_EQ(get_canvas_pixel(4, 3), make_color(1, 200, 0));   // the new first piece
    EXPECT_EQ(get_canvas_pixel(10, 10), make_color(1, 0, 0));  // the old one, where the new pieces end
    EXPECT_TRUE(transparency_enabled());
    EXPECT_EQ(transparent_color(), make_color(123, 123, 0));
}

TEST_F(Skin, PixelsOfTheColourKeyAreNotDrawnAfterwards) {
    write_skin(root, "ten", [](int) { return Size{10, 10}; });
    ASSERT_TRUE(open_main_window("skin", 60, 40, 0));
    clear_to_color(make_color(0, 0, 255));
    load_skin("ten");
    draw_picture("btnl1", 5, 5);
    EXPECT_EQ(test_support::pixel_at(6, 6), make_color(0, 0, 255));  // the key pixel (1, 1)
    EXPECT_EQ(test_support::pixel_at(7, 6), make_color(1, 0, 0));
    transparency_off();
    draw_picture("btnl1", 5, 5);
    EXPECT_EQ(test_support::pixel_at(6, 6), make_color(123, 123, 0));
}

TEST_F(Skin, AMissingFolderIsRefusedWithOneMessage) {
    write_skin(root, "ten", [](int) { return Size{10, 10}; });
    fs::create_directories(root / "Resources" / "nowindow");
    for (const std::string skin : {"none", "nowindow"}) {
        SCOPED_TRACE(skin);
        const std::string sep(1, PATH_SEPARATOR);
        const std::string folder =
            root.string() + sep + "Resources" + sep + skin + sep + (skin == "none" ? "" : "Window" + sep);
        const std::size_t boxes = hl::message_boxes().size();
        set_load_position(7, 8);
        load_skin(skin);
        ASSERT_EQ(hl::message_boxes().size(), boxes + 1);
        EXPECT_EQ(hl::message_boxes().back().text, "Could not open skin folder " + folder);
        EXPECT_EQ(hl::message_boxes().back().caption, "Error");
        EXPECT_EQ(find_picture("btnl1"), 0);  // no piece
        EXPECT_EQ(load_position_x(), 7);
        EXPECT_EQ(load_position_y(), 8);
        EXPECT_EQ(platform::current_directory(), root.string());
    }
    // Transparency was never turned on.
    ASSERT_TRUE(open_main_window("skin", 60, 40, 0));
    put_picture_pixel(1, 1, make_color(123, 123, 0));
    EXPECT_EQ(test_support::pixel_at(1, 1), make_color(123, 123, 0));
}

// A working folder whose name the library's texts cannot hold is the base all the same,
// and the working folder afterwards.
TEST_F(Skin, ASkinBelowAFolderNamedOutsideTheCodePageLoads) {
    const fs::path documents = root / fs::path(u8"\u0414\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u044B");
    write_skin(documents, "ten", [](int) { return Size{10, 10}; });
    fs::current_path(documents);
    load_skin("ten");
    EXPECT_TRUE(hl::message_boxes().empty()) << hl::message_boxes().front().text;
    EXPECT_TRUE(fs::equivalent(".", documents));
    EXPECT_EQ(base_directory(), std::string(".") + PATH_SEPARATOR);
    EXPECT_EQ(entry("up2left"), (std::vector<std::int32_t>{2 + 11 * 33, 2, 12 + 11 * 33, 12}));
    EXPECT_EQ(get_canvas_pixel(2 + 11 * 33 + 2, 3), make_color(34, 0, 0));
}

// A working folder that was removed has no name to read: the load is refused and the
// process stays where it was, rather than landing in the root folder.
#ifndef _WIN32  // Windows removes no folder that a process works in
TEST_F(Skin, AWorkingFolderThatCannotBeReadIsNotLeft) {
    const fs::path gone = root / "gone";
    fs::create_directories(gone);
    fs::current_path(gone);
    fs::remove(gone);
    load_skin("ten");
    EXPECT_EQ(hl::message_boxes().size(), 1u);
    EXPECT_EQ(find_picture("btnl1"), 0);
    // Still in the removed folder: its name still cannot be read, and it is not the root.
    std::error_code still_gone;
    (void)fs::current_path(still_gone);
    EXPECT_TRUE(still_gone);
    EXPECT_FALSE(fs::equivalent(".", "/"));
}
#endif

// A missing piece is reported by the reader and registered with the size the piece
// before it left; the rest still loads.
TEST_F(Skin, AMissingPieceIsReportedAndLoadingGoesOn) {
    write_skin(root, "gap", [](int k) { return Size{5 + k, 5}; });
    fs::remove(root / "Resources" / "gap" / "Window" / "upleft.ixo");
    const std::size_t boxes = hl::message_boxes().size();
    load_skin("gap");
    ASSERT_EQ(hl::message_boxes().size(), boxes + 2);
    EXPECT_EQ(hl::message_boxes()[boxes].text, "Could not open file upleft.ixo");
    EXPECT_EQ(picture_info("upleft", "sizex"), picture_info("middleright", "sizex"));
    EXPECT_EQ(picture_info("up2left", "sizex"), 5 + 34 - 1);
}

}  // namespace
}  // namespace diridodur
