#include "diridodur/testing/by_name.h"
#include "diridodur/testing/by_name_internal.h"

#include <functional>
#include <optional>
#include <vector>

#include "diridodur/graphics/pointer.h"
#include "diridodur/objects/event_state_internal.h"  // where the event pass last saw the pointer
#include "diridodur/objects/object_table.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"
#include "diridodur/testing/scenario.h"

namespace diridodur::testing {
namespace {

namespace hl = platform::headless;

struct ByNameState {
    std::size_t boxes_checked = 0;      // message boxes already matched by a check
    std::size_t captures_scripted = 0;  // capture steps in the script so far
};
ByNameState bn;

// A hand's timing: the pointer settles before the press, a click is held a moment.
constexpr std::uint32_t SETTLE_MS = 60;
constexpr std::uint32_t HOLD_MS = 150;
constexpr std::uint32_t KEY_HOLD_MS = 30;

// The object as it is now; stops the run when there is none.
const GuiObject& object_now(const std::string& name) {
    const GuiObject* o = object_at(first_object_named(name));
    if (!o) stop("there is no object named \"" + name + "\"");
    return *o;
}

// From the middle of [low, high] outward, the first place that is neither of the two
// positions to avoid; the middle when every place is one of them.
std::int32_t point_between(std::int32_t low, std::int32_t high, std::int32_t avoid1, std::int32_t avoid2) {
    if (high < low) std::swap(low, high);
    const std::int64_t mid = (std::int64_t{low} + high) / 2;
    for (std::int64_t d = 0; d <= 2; ++d)
        for (std::int64_t c : {mid + d, mid - d})
            if (c >= low && c <= high && c != avoid1 && c != avoid2) return static_cast<std::int32_t>(c);
    return static_cast<std::int32_t>(mid);
}

// Where the pointer goes to reach the object: a movement counts only when both
// coordinates differ from where the pointer is and from where the event pass last saw it.
void centre_of(const GuiObject& o, std::int32_t& x, std::int32_t& y) {
    x = point_between(o.x1, o.x2, pointer_x(), last_pointer_x());
    y = point_between(o.y1, o.y2, pointer_y(), last_pointer_y());
}

void hand_click(int button) {
    hl::wait_ms(SETTLE_MS);
    hl::press_button(button);
    hl::wait_ms(HOLD_MS);
    hl::release_button(button);
    hl::wait_ms(SETTLE_MS);
}

void hand_tap(int vk) {
    hl::press_key(vk);
    hl::wait_ms(KEY_HOLD_MS);
    hl::release_key(vk);
    hl::wait_ms(KEY_HOLD_MS);
}

// The key that types `ch`, and whether it is a capital letter.
std::optional<int> key_for(char ch, bool& capital) {
    capital = ch >= 'A' && ch <= 'Z';
    if (capital) return ch;
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
    if (ch >= '0' && ch <= '9') return ch;
    switch (ch) {
        case ' ': return KEY_SPACE;
        case '*': return 0x6A;
        case '+': return 0x6B;
        case '\\': return 0x6C;
        case '-': return 0x6D;
        case '.': return 0x6E;
        case '/': return 0x6F;
        default: return std::nullopt;
    }
}

// Taps the text's keys, toggling Caps Lock where a letter's case needs it and back at
// the end; stops the run on a character no key types.
void hand_type(const std::string& text) {
    const bool caps_at_start = (platform::get_key_state(platform::VK_CAPITAL) & 1) != 0;
    bool caps = caps_at_start;
    for (char ch : text) {
        bool capital = false;
        const std::optional<int> vk = key_for(ch, capital);
        if (!vk) stop(std::string("no key types the character '") + ch + "'");
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (letter && capital != caps) {
            hand_tap(platform::VK_CAPITAL);
            caps = capital;
        }
        hand_tap(*vk);
    }
    if (caps != caps_at_start) hand_tap(platform::VK_CAPITAL);
}

}  // namespace

void click(const std::string& name, int button) {
    at_this_point("click " + name, [name, button] {
        std::int32_t x, y;
        centre_of(object_now(name), x, y);
        hl::move_pointer(x, y);
        hand_click(button);
    });
}

void move_onto(const std::string& name) {
    at_this_point("move onto " + name, [name] {
        std::int32_t x, y;
        centre_of(object_now(name), x, y);
        hl::move_pointer(x, y);
        hl::wait_ms(SETTLE_MS);
    });
}

void move_onto(const std::string& name, std::int32_t dx, std::int32_t dy) {
    at_this_point("move onto " + name + " at " + std::to_string(dx) + ", " + std::to_string(dy), [name, dx, dy] {
        const GuiObject& o = object_now(name);
        hl::move_pointer(o.x1 + dx, o.y1 + dy);
        hl::wait_ms(SETTLE_MS);
    });
}

void move_to(std::int32_t x, std::int32_t y) {
    at_this_point("move to " + std::to_string(x) + ", " + std::to_string(y), [x, y] {
        hl::move_pointer(x, y);
        hl::wait_ms(SETTLE_MS);
    });
}

void type_into(const std::string& name, const std::string& text) {
    at_this_point("type \"" + text + "\" into " + name, [name, text] {
        const GuiObject& o = object_now(name);
        const std::size_t old_length = o.value.size();
        std::int32_t x, y;
        centre_of(o, x, y);
        hl::move_pointer(x, y);
        hand_click(1);
        for (std::size_t i = 0; i < old_length; ++i) hand_tap(platform::VK_BACK);
        hand_type(text);
        hand_tap(platform::VK_RETURN);
    });
}

void type_keys(const std::string& text) {
    at_this_point("type \"" + text + "\"", [text] { hand_type(text); });
}

void tap_key(int vk) {
    at_this_point("tap key " + std::to_string(vk), [vk] { hand_tap(vk); });
}

void press_key(int vk) {
    at_this_point("press key " + std::to_string(vk), [vk] { hl::press_key(vk); });
}

void release_key(int vk) {
    at_this_point("release key " + std::to_string(vk), [vk] { hl::release_key(vk); });
}

void wait(std::uint32_t ms) {
    at_this_point("wait " + std::to_string(ms) + " ms", [ms] { hl::wait_ms(ms); });
}

void close_window() {
    at_this_point("close the window", [] { hl::close_window(); });
}

void expect_value(const std::string& name, const std::string& value) {
    at_this_point("expect " + name + " = \"" + value + "\"", [name, value] {
        const GuiObject* o = object_at(first_object_named(name));
        if (!o) fail("there is no object named \"" + name + "\"");
        else if (o->value != value) fail(name + " is \"" + o->value + "\", expected \"" + value + "\"");
    });
}

void expect_pixel(std::int32_t x, std::int32_t y, platform::Color color) {
    at_this_point("expect the pixel at " + std::to_string(x) + ", " + std::to_string(y), [x, y, color] {
        const platform::Bitmap& b = hl::window_pixels();
        const platform::Color got = platform::contains(b, x, y) ? b.pixels[static_cast<std::size_t>(y) * b.width + x]
                                                                : platform::INVALID_COLOR;
        if (got != color)
            fail("the pixel at " + std::to_string(x) + ", " + std::to_string(y) + " is " + std::to_string(got) +
                 ", expected " + std::to_string(color));
    });
}

void expect_message_box(const std::string& text) {
    at_this_point("expect a message box \"" + text + "\"", [text] {
        const auto& boxes = hl::message_boxes();
        std::size_t& from = bn.boxes_checked;
        for (std::size_t i = from; i < boxes.size(); ++i)
            if (boxes[i].text == text) {
                from = i + 1;
                return;
            }
        std::string shown;
        for (std::size_t i = from; i < boxes.size(); ++i) shown += " \"" + boxes[i].text + "\"";
        fail("no message box \"" + text + "\" was shown" + (shown.empty() ? std::string() : "; shown:" + shown));
    });
}

std::size_t capture() {
    const std::size_t number = bn.captures_scripted++;
    at_this_point("capture", [] { hl::capture(); });
    return number;
}

void reset_by_name_state() { bn = ByNameState{}; }

}  // namespace diridodur::testing
