/*
 * Types into the editor and the line reader through simulated keys and checks the returned text,
 * the text position and the window's pixels. Keys are queued first and the blocking call is made
 * afterwards, so the queue needs something that ends the call, such as Enter, Escape or a closed
 * window. The fixture opens a window and puts the text position at (10, 20), from which expected
 * positions are worked out. The text memory tests share the fixture, because VIEW and FREE draw on
 * the surface.
 */
#include "diridodur/graphics/text_entry.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/keyboard.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_memory.h"
#include "diridodur/graphics/text_memory_internal.h"  // the remembered texts the box completes from
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;
using test_support::pixel_at;

constexpr int VK_UP = 0x26, VK_F1 = 0x70, VK_F2 = 0x71;

class TextEntry : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("entry", 200, 300, 0));
        move_text_to(10, 20);
    }
    // Key codes of letters are their capitals, so "a" and "A" press the same key; the case of the
    // typed letter comes from the keyboard's state.
    static void type(const std::string& letters) {
        for (char c : letters) hl::tap_key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    static int count(Color c) {
        int n = 0;
        for (Color p : hl::window_pixels().pixels) n += p == c;
        return n;
    }
};

TEST_F(TextEntry, TypingAndEnterReturnsTheTextOneLineFurtherDown) {
    type("abc");
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "abc");
    EXPECT_EQ(text_x(), 10);
    EXPECT_EQ(text_y(), 20 + 16 + 1);
    EXPECT_GT(count(0xFFFFFF), 0);
}

TEST_F(TextEntry, EscapeGivesTheInitialTextBack) {
    type("xyz");
    hl::tap_key(platform::VK_ESCAPE);
    EXPECT_EQ(edit_text_box("12"), "12");
}

TEST_F(TextEntry, BackspaceRemovesOneCharacterAndNothingFromAnEmptyText) {
    hl::tap_key(platform::VK_BACK);
    type("ab");
    hl::tap_key(platform::VK_BACK);
    hl::tap_key(VK_UP);  // types its name, eight characters
    hl::tap_key(platform::VK_BACK);
    hl::tap_key(platform::VK_RETURN);
    // a, b and Backspace leave "a"; the arrow key adds "up arrow", and the last Backspace takes
    // one character of it.
    EXPECT_EQ(edit_text_box(""), "aup arro");
}

TEST_F(TextEntry, BackspaceErasesTheLastCharacterInBlack) {
    // The surface is neither black nor white, so black pixels found later come from the wipe.
    clear_to_color(0x123456);
    type("w");
    hl::tap_key(platform::VK_BACK);
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "");
    EXPECT_EQ(count(0xFFFFFF), 0);  // the w was drawn and wiped again
    EXPECT_GT(count(0), 0);
}

TEST_F(TextEntry, CompletionWalkOfferAcceptAndRefuse) {
    text_memory("ADD", "Hello world");
    // Hell: offer "o world"; o refuses it and is typed; " world" is offered; Enter takes
    // it; the next Enter ends editing.
    hl::press_key(platform::VK_SHIFT);
    hl::toggle_caps_lock();
    type("H");
    hl::toggle_caps_lock();
    type("ello");
    hl::tap_key(platform::VK_RETURN);
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "Hello world");
}

TEST_F(TextEntry, TheLastTypedCharacterIsNotCompared) {
    text_memory("add", "Hello world");
    type("hellx");  // x refuses "o world", yet "hell" still matches: " world" is offered
    hl::tap_key(platform::VK_RETURN);
    hl::tap_key(platform::VK_RETURN);
    // Of "hellx" the first four characters are compared and end at position 4 of the entry. The
    // offer leaves out the character after that, the "o" in whose place x was typed, and starts at
    // the sixth.
    EXPECT_EQ(edit_text_box(""), "hellx world");
}

TEST_F(TextEntry, NoCompletionBeforeFourCharacters) {
    text_memory("ADD", "Hello world");
    type("hel");
    // Were there an offer, this Enter would take it and editing would go on.
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), "hel");
}

TEST_F(TextEntry, OfferIsDrawnInRedAndWipedInBlack) {
    text_memory("ADD", "abcdefgh");
    type("abcd");
    // One Escape does two things: it refuses the offer, which is wiped, and is then handled as the
    // typed key, which ends editing.
    hl::tap_key(platform::VK_ESCAPE);
    const std::string result = edit_text_box("");
    EXPECT_EQ(result, "");
    EXPECT_EQ(count(0x0000FF), 0);  // the red offer "efgh" was wiped
}

TEST_F(TextEntry, EmptyShortAndLongEntriesAreHandled) {
    text_memory("ADD", "");
    text_memory("ADD", "q");
    text_memory("ADD", "ab");
    type("abcd");
    hl::tap_key(platform::VK_RETURN);
    const std::int32_t y = text_y();
    EXPECT_EQ(edit_text_box(""), "abcd");
    // "EMPTY TEXTMEMORY" was written once for each look at the empty entry (text of 4).
    EXPECT_EQ(text_y(), y + 17 + 17);
}

TEST_F(TextEntry, F1TwiceFromTheStartSelectsGreek) {
    hl::tap_key(VK_F1);
    hl::tap_key(VK_F1);
    type("a");
    hl::tap_key(platform::VK_RETURN);
    // From the start F1 selects English and the second F1 Greek, where the A key gives alpha, byte
    // 0xE1.
    EXPECT_EQ(edit_text_box(""), "\xE1");
    EXPECT_EQ(keyboard_language(), "greek");
}

TEST_F(TextEntry, ClosingTheWindowEndsEditingAsEscape) {
    type("a");
    hl::close_window();
    EXPECT_EQ(edit_text_box("old"), "old");
}

TEST_F(TextEntry, TenThousandCharacters) {
    for (int i = 0; i < 10000; ++i) hl::tap_key('X');
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(edit_text_box(""), std::string(10000, 'x'));
}

TEST_F(TextEntry, ReadLineTypesEscapeIgnoresF2AndTogglesWithF1) {
    type("a");
    hl::tap_key(platform::VK_ESCAPE);
    hl::tap_key(VK_F2);
    hl::tap_key(VK_F1);  // from the empty start: English
    hl::tap_key(VK_F1);  // then Greek
    type("b");
    hl::tap_key(platform::VK_RETURN);
    // The line reader has no special case for Escape, so its name is typed like that of an arrow
    // key.
    EXPECT_EQ(read_line(), "aescape\xE2");
    // The line reader stores the language word as given, while the box leaves it in small letters.
    EXPECT_EQ(keyboard_language(), "GREEK");
    EXPECT_EQ(text_y(), 20 + 16 + 1);
}

TEST_F(TextEntry, ReadLineBackspaceRemovesOneCharacterButErasesTheWholeName) {
    hl::tap_key(VK_UP);
    hl::tap_key(platform::VK_BACK);
    hl::tap_key(platform::VK_RETURN);
    EXPECT_EQ(read_line(), "up arro");
    EXPECT_EQ(count(0xFFFFFF), 0);
}

TEST_F(TextEntry, WaitForKeyIgnoresOtherKeys) {
    type("ab");
    hl::tap_key(platform::VK_SPACE);
    type("c");
    wait_for_key(" ");
    EXPECT_EQ(hl::pending_actions(), 3);  // the space's release and the c remain
}

TEST_F(TextEntry, PrintAtDrawsLikeDrawText) {
    print_at(30, 40, "Hi");
    const std::vector<Color> printed = hl::window_pixels().pixels;
    clear_screen();
    draw_text(30, 40, "Hi");
    EXPECT_EQ(hl::window_pixels().pixels, printed);
}

class TextMemory : public TextEntry {};

TEST_F(TextMemory, AddViewFreeClear) {
    text_memory("ADD", "a");
    text_memory("add", "b");
    text_memory("Add", "c");
    EXPECT_EQ(text_memory_count(), 3);
    move_text_to(0, 0);
    text_memory("VIEW", "");
    EXPECT_EQ(text_y(), 3 * 17);
    // FREE writes exactly the free-space line.
    clear_screen();
    text_memory("FREE", "");
    const std::vector<Color> free_line = hl::window_pixels().pixels;
    clear_screen();
    write_line("Free text memory is : 497");
    EXPECT_EQ(hl::window_pixels().pixels, free_line);
    text_memory("CLEAR", "");
    EXPECT_EQ(text_memory_count(), 0);
    const std::int32_t y = text_y();
    text_memory("VIEW", "");
    text_memory("PRINT", "x");
    // VIEW has no lines left and PRINT is no known command, so neither moves the position.
    EXPECT_EQ(text_y(), y);
    EXPECT_EQ(text_memory_count(), 0);
}

TEST_F(TextMemory, FullMemoryReplacesTheNewestLine) {
    for (int i = 1; i <= 501; ++i) text_memory("ADD", "line " + std::to_string(i));
    EXPECT_EQ(text_memory_count(), 500);
    EXPECT_EQ(text_memory_entry(500), "line 501");
    EXPECT_EQ(text_memory_entry(499), "line 499");
    EXPECT_EQ(text_memory_entry(501), "");
    text_memory("ADD", "");
    EXPECT_EQ(text_memory_entry(500), "");
}

}  // namespace
}  // namespace diridodur
