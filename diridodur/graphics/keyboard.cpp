/*
 * Turns virtual-key codes into key names and reads keys by pumping window messages. The readers
 * clear the last-key record, dispatch a message so that the window procedure can record a press,
 * then look at the record again; read_key and wait_key pass what they find through key_name. The
 * only changing state held here is the keyboard language. key_name looks at it and at Caps Lock on
 * every call, so the same code can give another name a moment later.
 */
#include "diridodur/graphics/keyboard.h"

#include <array>

#include "diridodur/graphics/keyboard_internal.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/platform/window/messages.h"

namespace diridodur {
namespace {

struct KeyboardState {
    std::string language;  // empty at start: behaves as English
};
KeyboardState ks;

// Names of the virtual-key codes that have one; every other code has the empty name.
const std::array<const char*, 256> KEY_NAMES = [] {
    // The empty braces make every entry null; key_name tests for null before it builds a string
    // from an entry.
    std::array<const char*, 256> t{};
    t[0x01] = "LEFT MOUSE";
    t[0x02] = "RIGHT MOUSE";
    t[0x04] = "MIDDLE MOUSE";
    t[0x08] = "BACKSPACE";
    t[0x09] = "TAB";
    t[0x0D] = "ENTER";
    t[0x11] = "CONTROL";
    t[0x12] = "ALT";
    t[0x13] = "PAUSE";
    t[0x1B] = "ESCAPE";
    t[0x20] = " ";
    t[0x21] = "PAGE UP";
    t[0x22] = "PAGE DOWN";
    t[0x23] = "END";
    t[0x24] = "HOME";
    t[0x25] = "LEFT ARROW";
    t[0x26] = "UP ARROW";
    t[0x27] = "RIGHT ARROW";
    t[0x28] = "DOWN ARROW";
    t[0x2C] = "PRINTSCREEN";
    t[0x2D] = "INSERT";
    t[0x2E] = "DELETE";
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The digit row and the keypad share their names: 0x37 and 0x67 both give "7", so a caller
    // that needs to tell them apart must compare codes.
    for (int i = 0; i < 10; ++i) t[0x30 + i] = t[0x60 + i] = digits[i];
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (int i = 0; i < 26; ++i) t[0x41 + i] = letters[i];
    t[0x6A] = "*";
    t[0x6B] = "+";
    t[0x6C] = "\\";
    t[0x6D] = "-";
    t[0x6E] = ".";
    t[0x6F] = "/";
    static const char* const f[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) t[0x70 + i] = f[i];
    t[0x90] = "NUM LOCK";
    t[0x91] = "SCROLL LOCK";
    return t;
}();

// The Greek layout: Windows-1253 capital and small letter for each Latin letter key.
const unsigned char GREEK_CAPITAL[26] = {0xC1, 0xC2, 0xD8, 0xC4, 0xC5, 0xD6, 0xC3, 0xC7, 0xC9, 0xCE, 0xCA, 0xCB, 0xCC,
                                         0xCD, 0xCF, 0xD0, ':',  0xD1, 0xD3, 0xD4, 0xC8, 0xD9, 0xD3, 0xD7, 0xD5, 0xC6};
const unsigned char GREEK_SMALL[26] = {0xE1, 0xE2, 0xF8, 0xE4, 0xE5, 0xF6, 0xE3, 0xE7, 0xE9, 0xEE, 0xEA, 0xEB, 0xEC,
                                       0xED, 0xEF, 0xF0, ';',  0xF1, 0xF3, 0xF4, 0xE8, 0xF9, 0xF2, 0xF7, 0xF5, 0xE6};

// Most small letters lie 0x20 above their capitals, as 0xE1 does above 0xC1. Final sigma, 0xF2, is
// kept out of the ranges because it shares the capital 0xD3 with 0xF3, and the accented letters
// follow no fixed distance. Bytes not covered here come back unchanged.
unsigned char greek_upper(unsigned char b) {
    if ((b >= 0xE1 && b <= 0xF1) || (b >= 0xF3 && b <= 0xF9)) return static_cast<unsigned char>(b - 0x20);
    switch (b) {
        case 0xF2: return 0xD3;
        case 0xDC: return 0xA2;
        case 0xDD: return 0xB8;
        case 0xDE: return 0xB9;
        case 0xDF: return 0xBA;
        case 0xFC: return 0xBC;
        case 0xFD: return 0xBE;
        case 0xFE: return 0xBF;
        default: return b;
    }
}

std::string lower_ascii(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

void dispatch(const platform::Msg& msg) {
    platform::translate_message(msg);
    platform::dispatch_message(msg);
}

}  // namespace

// The case is settled before the Greek step because it picks the table: 'W' with Caps Lock off
// becomes "w", and entry 22 of the small table gives 0xF2. Shift is not consulted. Codes outside 0
// to 255 give an empty name.
std::string key_name(std::int32_t code) {
    const char* entry = (code >= 0 && code < 256) ? KEY_NAMES[code] : nullptr;
    std::string name = entry ? entry : "";
    // Exactly 1: toggled on and not held down at this moment.
    name = platform::get_key_state(platform::VK_CAPITAL) == 1 ? upper_ascii(name) : lower_ascii(name);
    // Only one-character names are translated, so "ENTER" stays Latin under the Greek layout;
    // digits and signs fall through both letter ranges.
    if (same_word(ks.language, "GREEK") && name.size() == 1) {
        const char ch = name[0];
        if (ch >= 'A' && ch <= 'Z') name[0] = static_cast<char>(GREEK_CAPITAL[ch - 'A']);
        else if (ch >= 'a' && ch <= 'z') name[0] = static_cast<char>(GREEK_SMALL[ch - 'a']);
    }
    return name;
}

bool keyboard_closed() { return !main_window_open(); }

// Takes at most one message per call, so a press behind other messages needs several calls. An
// empty answer can mean no message, a message that was no key press, or a key without a name.
std::string read_key() {
    if (keyboard_closed()) return key_name(platform::VK_ESCAPE);
    std::string result;
    // Drops a press recorded earlier, so that the answer comes from this call's message alone.
    set_last_key_code(NO_EVENT);
    platform::Msg msg;
    if (platform::peek_message(msg, main_window_handle(), true)) dispatch(msg);
    if (last_key_code() != NO_EVENT) result = key_name(last_key_code());
    set_last_key_code(NO_EVENT);
    return result;
}

std::string wait_key() {
    set_last_key_code(NO_EVENT);
    std::string name;
    while (last_key_code() == NO_EVENT) {
        // A quit request or a vanished window means no key will ever come.
        if (keyboard_closed()) return key_name(platform::VK_ESCAPE);
        platform::Msg msg;
        const bool more = platform::get_message(msg);
        dispatch(msg);
        // The record is looked at before the quit result, so a press is reported even then. A key
        // without a name also ends the wait, with an empty string.
        if (last_key_code() != NO_EVENT) name = key_name(last_key_code());
        else if (!more) {
            set_last_key_code(NO_EVENT);
            return key_name(platform::VK_ESCAPE);
        }
    }
    set_last_key_code(NO_EVENT);
    return name;
}

// Unlike read_key and wait_key, this leaves the record set, so the caller can fetch the code with
// last_key_code afterwards.
std::int32_t next_message_is_key() {
    set_last_key_code(NO_EVENT);
    platform::Msg msg;
    platform::get_message(msg);
    dispatch(msg);
    return last_key_code() != NO_EVENT ? 1 : 0;
}

std::int32_t key_down(std::int32_t code) {
    platform::Msg msg;
    // The peek leaves the message queued and get_message then takes it, so this never waits. One
    // message per query lets a program that only polls key_down still work through its input.
    if (platform::peek_message(msg, 0, false)) {
        platform::get_message(msg);
        dispatch(msg);
    }
    return platform::get_async_key_state(code) != 0 ? 1 : 0;
}

std::string keyboard_language() { return ks.language; }

void set_keyboard_language(const std::string& word) { ks.language = same_word(word, "GREEK") ? "greek" : "english"; }

void store_keyboard_language(const std::string& text) { ks.language = text; }

void reset_keyboard_state() { ks = KeyboardState{}; }

std::string system_keyboard_language() {
    const std::string id = platform::keyboard_layout_name();
    // The last three of the eight characters name the language, so "00010409" and "00000409" both
    // give "english". Other layouts are answered with their full id.
    const std::string last3 = id.size() >= 8 ? id.substr(5, 3) : std::string();
    if (last3 == "409") return "english";
    if (last3 == "408") return "greek";
    return id;
}

// One ASCII small letter anywhere switches the Greek folding off: "\xE1" becomes "\xC1", but
// "a\xE1" becomes "A\xE1".
std::string greek_upper_case(const std::string& text) {
    std::string upper = upper_ascii(text);
    if (upper != text) return upper;  // ASCII small letters present: Greek letters stay
    for (char& ch : upper) ch = static_cast<char>(greek_upper(static_cast<unsigned char>(ch)));
    return upper;
}

}  // namespace diridodur
