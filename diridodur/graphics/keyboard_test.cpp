/*
 * Checks key naming, the key readers and the language words on the headless display. Simulated
 * keys and pointer moves arrive as queued messages, and a tap makes two, a press and a release.
 * Several tests therefore depend on how many messages each reader call consumes, and adding or
 * removing a call shifts what the later ones see.
 */
#include "diridodur/graphics/keyboard.h"

#include <gtest/gtest.h>

#include <utility>

#include "diridodur/graphics/key_codes.h"
#include "diridodur/graphics/keyboard_internal.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

class Keyboard : public test_support::HeadlessTest {
protected:
    // The readers need an open window: without one, read_key and wait_key answer "escape" at once.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("keyboard", 200, 300, 0));
    }
};

TEST_F(Keyboard, NamesFollowCapsLockAndTheGreekLayout) {
    struct Case {
        int code;
        bool caps;
        const char* language;
        std::string name;
    };
    // The codes -1 and 300 fall on either side of the name table, while 0x10, 0x14 and 0xBC lie
    // inside it but have no name. The "GREEK" row shows that the language is compared without
    // regard to case.
    const Case cases[] = {
        {0x0D, false, "", "enter"},         {0x0D, true, "", "ENTER"},
        {'A', false, "", "a"},              {'A', true, "", "A"},
        {0x26, false, "", "up arrow"},      {0x20, true, "", " "},
        {0x37, false, "", "7"},             {0x67, false, "", "7"},
        {0x6C, false, "", "\\"},            {0x7B, true, "", "F12"},
        {0x10, false, "", ""},              {0x14, true, "", ""},
        {0xBC, false, "", ""},              {-1, false, "", ""},
        {300, true, "", ""},                {'A', true, "greek", "\xC1"},
        {'C', true, "GREEK", "\xD8"},       {'A', false, "greek", "\xE1"},
        {'C', false, "greek", "\xF8"},      {'Q', false, "greek", ";"},
        {'Q', true, "greek", ":"},          {'W', false, "greek", "\xF2"},
        {'W', true, "greek", "\xD3"},       {0x0D, true, "greek", "ENTER"},
        {'7', false, "greek", "7"},         {'A', false, "english", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " caps " << c.caps << " " << c.language);
        platform::input_caps_lock(c.caps);
        // Stored as given, because set_keyboard_language would turn "" into "english" and "GREEK"
        // into "greek", and those rows would no longer test what they say.
        store_keyboard_language(c.language);
        EXPECT_EQ(key_name(c.code), c.name);
    }
}

// The named key codes are the codes the library names (in capitals or small letters as
// Caps Lock stands, so compared upper-cased): a program that compares last_key_code()
// with KEY_ESCAPE sees the key the user pressed.
TEST_F(Keyboard, NamedKeyCodesAreTheKeysTheyStandFor) {
    // KEY_SHIFT and KEY_CAPS_LOCK are absent because key_name has no name for them.
    const std::pair<std::int32_t, const char*> cases[] = {
        {KEY_BACKSPACE, "BACKSPACE"}, {KEY_TAB, "TAB"}, {KEY_ENTER, "ENTER"}, {KEY_CONTROL, "CONTROL"},
        {KEY_ALT, "ALT"},             {KEY_ESCAPE, "ESCAPE"}, {KEY_SPACE, " "}, {KEY_F1, "F1"},
        {KEY_F10, "F10"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(upper_ascii(key_name(code)), name) << code;
}

TEST_F(Keyboard, CapsLockHeldDownCountsAsOff) {
    platform::input_caps_lock(true);
    // Toggled on and held down together give a key state other than 1, the one value key_name
    // takes as Caps Lock on.
    platform::input_key_taken(platform::VK_CAPITAL, true);
    EXPECT_EQ(key_name('A'), "a");
}

TEST_F(Keyboard, ReadKeyReportsAPressOnceAndNeverWaits) {
    hl::tap_key('A');
    EXPECT_EQ(read_key(), "a");
    EXPECT_EQ(read_key(), "");  // the release
    EXPECT_EQ(read_key(), "");  // nothing left: no wait
    hl::press_key(platform::VK_SHIFT);
    EXPECT_EQ(read_key(), "");  // a key without a name looks like no key
    hl::toggle_caps_lock();
    // Four messages are now waiting: the press and release of Caps Lock, then those of Enter. The
    // loop uses up the first two, so the next read meets the Enter press.
    hl::tap_key(platform::VK_RETURN);
    for (int i = 0; i < 2; ++i) read_key();  // the Caps Lock press and release
    EXPECT_EQ(read_key(), "ENTER");
}

TEST_F(Keyboard, WaitKeyAndNextMessageIsKey) {
    hl::move_pointer(5, 5);
    hl::tap_key('B');
    EXPECT_EQ(wait_key(), "b");  // the move is handled on the way
    // The release of B is still queued from the tap above, so it comes ahead of this move and the
    // press of C.
    hl::move_pointer(6, 6);
    hl::tap_key('C');
    EXPECT_EQ(next_message_is_key(), 0);  // the release of B
    EXPECT_EQ(next_message_is_key(), 0);  // the move
    EXPECT_EQ(next_message_is_key(), 1);
    // The code is still there because next_message_is_key does not clear the record after looking.
    EXPECT_EQ(last_key_code(), 'C');
}

TEST_F(Keyboard, KeyDownWhileHeldAndAfterAPressSinceTheLastQuery) {
    hl::press_key(platform::VK_SPACE);
    EXPECT_EQ(key_down(32), 1);
    EXPECT_EQ(key_down(32), 1);  // still held
    hl::release_key(platform::VK_SPACE);
    // This call handles the release before it asks for the state, and the earlier queries have
    // already used up the press.
    EXPECT_EQ(key_down(32), 0);
    // Pressed and released between two queries: the press is still reported once.
    hl::tap_key(platform::VK_SPACE);
    // Another key is asked about while the messages are handled, because a query for Space would
    // use up the very press that the later line expects to find.
    EXPECT_EQ(key_down(65), 0);  // handles the press
    EXPECT_EQ(key_down(65), 0);  // handles the release
    EXPECT_EQ(key_down(32), 1);
    EXPECT_EQ(key_down(32), 0);
}

TEST_F(Keyboard, LanguageWords) {
    EXPECT_EQ(keyboard_language(), "");
    set_keyboard_language("GrEeK");
    EXPECT_EQ(keyboard_language(), "greek");
    // Any word other than Greek selects English, so an unknown language is not kept.
    set_keyboard_language("french");
    EXPECT_EQ(keyboard_language(), "english");
    struct Case {
        const char* layout;
        const char* answer;
    };
    // The second row differs from the first only ahead of the last three digits. The last two have
    // no word of their own and come back as they are, even the empty one.
    const Case cases[] = {{"00000409", "english"}, {"00010409", "english"}, {"00000408", "greek"},
                          {"00000407", "00000407"}, {"", ""}};
    for (const Case& c : cases) {
        hl::set_keyboard_layout(c.layout);
        EXPECT_EQ(system_keyboard_language(), c.answer) << c.layout;
    }
}

// Needs no window or fixture, since the function works on its argument alone.
TEST(GreekUpperCase, FoldsGreekOnlyWhenNoAsciiSmallLetterIsPresent) {
    EXPECT_EQ(greek_upper_case("\xE1\xE2\xF2"), "\xC1\xC2\xD3");
    EXPECT_EQ(greek_upper_case("a\xE1"), "A\xE1");
    EXPECT_EQ(greek_upper_case("\xDE"), "\xB9");
    EXPECT_EQ(greek_upper_case("\xDC\xDD\xDF\xFC\xFD\xFE"), "\xA2\xB8\xBA\xBC\xBE\xBF");
    // These bytes lie outside the folding ranges and cases, so they must pass through untouched.
    EXPECT_EQ(greek_upper_case("\xC0\xE0\xFA\xFB"), "\xC0\xE0\xFA\xFB");
    EXPECT_EQ(greek_upper_case("AB1"), "AB1");
    EXPECT_EQ(greek_upper_case(""), "");
}

TEST_F(Keyboard, ReadersStopWaitingOnceTheWindowIsGone) {
    hl::close_window();
    // In small letters because the answer goes through key_name with Caps Lock off.
    EXPECT_EQ(wait_key(), "escape");
    EXPECT_EQ(read_key(), "escape");
}

}  // namespace
}  // namespace diridodur
