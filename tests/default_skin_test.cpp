// The default skin as the painters show it: loaded with load_skin from the resource
// folder, then painted by the real button, check-box and window-frame painters and
// compared with reference images.

#include <gtest/gtest.h>

#include <string>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/button_painters.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/skin.h"
#include "diridodur/objects/skin_internal.h"  // every piece by name
#include "diridodur/objects/window_frame.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/ixo_reader_internal.h"  // the reader's reset between loads
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = diridodur::platform::headless;

const Color DESK = make_color(58, 66, 84);      // dark enough to show the rounded corners
const Color PANEL = make_color(208, 219, 241);  // inside a window, where buttons live

class DefaultSkin : public test_support::HeadlessTest {
protected:
    void open(std::int32_t width, std::int32_t height, Color background = DESK) {
        ASSERT_TRUE(open_main_window("skin", width, height, 0));
        clear_screen();
        reset_objects(1);
        reset_ixo_reader_state();
        const std::string previous = diridodur::platform::current_directory();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
        const std::size_t boxes = hl::message_boxes().size();
        load_skin("Slate");
        EXPECT_EQ(hl::message_boxes().size(), boxes) << "every piece loads without a message";
        diridodur::platform::set_current_directory(previous);
        clear_to_color(background);
    }
};

TEST_F(DefaultSkin, EveryPieceIsThere) {
    open(100, 100);
    for (const char* piece : SKIN_PIECE_NAMES) EXPECT_NE(find_picture(piece), 0) << piece;
    // Object creation sizes buttons and check boxes from these.
    EXPECT_EQ(picture_info("btnl1", "SIZEX"), 79);
    EXPECT_EQ(picture_info("btnl1", "SIZEY"), 25);
    EXPECT_EQ(picture_info("btns1", "SIZEX"), 55);
    EXPECT_EQ(picture_info("chkl1", "SIZEX"), 19);
    EXPECT_EQ(picture_info("chks1", "SIZEX"), 13);
}

// Small and large picture buttons, then small and large check boxes, each in the
// states 1, 2 and 3 from left to right.
TEST_F(DefaultSkin, PictureButtonsAndCheckBoxesInEveryStateAndSize) {
    open(290, 150, PANEL);
    for (int state = 1; state <= 3; ++state) {
        const std::string v = std::to_string(state);
        const std::int32_t x = 10 + (state - 1) * 92;
        paint_picture_button("small", v, x, 10);
        paint_picture_button("large", v, x, 40);
        paint_check_box("small", v, x, 80);
        paint_check_box("large", v, x, 105);
    }
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "default_skin_buttons_and_check_boxes"));
}

TEST_F(DefaultSkin, ActiveWindowFrame) {
    open(230, 180);
    paint_window("Hueprobe", 1, 10, 10, 207, 153);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "default_skin_window_active"));
}

TEST_F(DefaultSkin, InactiveWindowFrame) {
    open(230, 180);
    paint_window("Hueprobe", 0, 10, 10, 207, 153);
    EXPECT_TRUE(test_support::matches_reference(hl::window_pixels(), "default_skin_window_inactive"));
}

}  // namespace
}  // namespace diridodur
