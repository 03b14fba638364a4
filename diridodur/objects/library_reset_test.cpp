#include "diridodur/objects/library_reset.h"

#include <gtest/gtest.h>

#include "diridodur/diridodur.h"
#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/text_memory_internal.h"  // state read after the reset
#include "diridodur/objects/event_state_internal.h"  // the hover, focus and active window the event pass keeps
#include "diridodur/pictures/picture_store_internal.h"  // state read after the reset
#include "diridodur/platform/display/headless/headless.h"

namespace diridodur {
namespace {

// State left behind in every layer is gone after the reset, as in a new program.
TEST(LibraryReset, PutsEveryLayerBackToProgramStart) {
    platform::headless::install();
    ASSERT_TRUE(open_main_window("reset", 200, 100, 0));
    move_text_to(30, 40);
    set_draw_color(make_color(1, 2, 3));
    set_keyboard_language("GREEK");
    text_memory("ADD", "remembered");
    reset_objects(0);
    create_object("B", "data", "v", "no", "", "", 1, 1, 5, 5);
    set_focus_slot(1);
    register_picture("P", 1, 1, 10, 10);
    parse_tokens("a(1,2)");
    close_main_window();

    reset_library();
    platform::headless::install();

    EXPECT_EQ(text_x(), 0);
    EXPECT_EQ(text_y(), 0);
    EXPECT_EQ(get_draw_color(), 0u);
    EXPECT_EQ(keyboard_language(), "");
    EXPECT_EQ(text_memory_count(), 0);
    EXPECT_EQ(object_count(), 0);
    EXPECT_EQ(focus_slot(), 0);
    EXPECT_EQ(base_directory(), "");
    EXPECT_EQ(find_picture("P"), 0);
    EXPECT_EQ(token_text(1), "");
    // The window class is forgotten too: registering it again succeeds.
    EXPECT_TRUE(open_main_window("reset", 200, 100, 0));
}

}  // namespace
}  // namespace diridodur
