#include "diridodur/graphics/text_entry.h"

#include <algorithm>

#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/drawing_internal.h"  // the background colour and the column filler the box is cleared with
#include "diridodur/graphics/keyboard.h"
#include "diridodur/graphics/keyboard_internal.h"  // the line reader keeps the language word as typed and stops once the window is gone
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_memory.h"
#include "diridodur/graphics/text_memory_internal.h"  // the box completes a typed word from the remembered texts
#include "diridodur/graphics/text_rules.h"

namespace diridodur {
namespace {

using namespace palette;

std::string fold(char c) { return greek_upper_case(std::string(1, c)); }

// The typing position runs on in a wide integer, so no amount of text can overflow it;
// drawing takes it clamped, where beyond 32 bits nothing shows anyway.
std::int32_t clamp32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// The text position one line below y, stopping at the largest position.
std::int32_t line_below(std::int32_t y, const std::string& text) { return clamp32(std::int64_t{y} + text_height(text) + 1); }

// Where `text` (all but its last character) runs inside `candidate`, compared as the
// editor always has: a mismatch restarts at the first typed character without looking
// at the current candidate character again. Returns the candidate position i (1-based)
// where the run ends, or 0 when there is no match.
std::size_t completion_end(const std::string& text, const std::string& candidate) {
    std::size_t i = 0, j = 1;
    do {
        ++i;
        if (fold(text[j - 1]) == fold(candidate[i - 1])) ++j;
        else j = 1;
    } while (i < candidate.size() && j < text.size());
    return j == text.size() ? i : 0;
}

// Offers the first completion the text memory has; returns the key that answered the
// offer ("" when there was no offer or Enter took it).
std::string offer_completion(std::string& text, std::int64_t& cx, std::int32_t cy, Color saved) {
    for (std::int32_t k = 1; k <= text_memory_count(); ++k) {
        if (text.size() <= 3) return "";
        const std::string& candidate = text_memory_entry(k);
        if (candidate.empty()) {
            write_centered("EMPTY TEXTMEMORY");
            continue;
        }
        const std::size_t i = completion_end(text, candidate);
        if (i == 0) continue;
        const std::string suggestion = i + 1 < candidate.size() ? candidate.substr(i + 1) : std::string();
        set_text_color(RED);
        draw_text(clamp32(cx), cy, suggestion);
        std::string key = wait_key();
        if (upper_ascii(key) == "ENTER") {
            set_text_color(saved);
            text += suggestion;
            draw_text(clamp32(cx), cy, suggestion);
            cx += text_width(suggestion);
            key.clear();
        } else {
            set_text_color(BLACK);  // wipes the offer off the black box
            draw_text(clamp32(cx), cy, suggestion);
        }
        set_text_color(saved);
        return key;
    }
    return "";
}

void toggle_language(const std::string& english, const std::string& greek) {
    if (upper_ascii(keyboard_language()) == "ENGLISH") store_keyboard_language(greek);
    else store_keyboard_language(english);
}

}  // namespace

std::string edit_text_box(const std::string& initial) {
    const Color saved = get_text_color();
    set_text_color(saved);
    std::int64_t cx = std::int64_t{text_x()} + text_width(initial);
    const std::int32_t cy = text_y();
    std::string text = initial;
    draw_text(text_x(), text_y(), initial);
    std::string word;
    do {
        std::string key = text_memory_count() >= 1 ? offer_completion(text, cx, cy, saved) : std::string();
        while (key.empty()) {
            key = read_key();
            sleep_ms(15);
        }
        word = upper_ascii(key);
        if (word == "ENTER" || word == "ESCAPE") {
        } else if (word == "F1") {
            // set_keyboard_language keeps its own lower-case forms.
            if (upper_ascii(keyboard_language()) == "ENGLISH") set_keyboard_language("GREEK");
            else set_keyboard_language("ENGLISH");
        } else if (word == "BACKSPACE") {
            if (!text.empty()) {
                const std::int32_t w = text_width(text.substr(text.size() - 1));
                const std::int32_t bottom = clamp32(std::int64_t{cy} + text_height(text));
                draw_columns(clamp32(cx - w), clamp32(cx), cy, bottom, BLACK);
                cx -= w;
                text.pop_back();
            }
        } else {
            draw_text(clamp32(cx), cy, key);
            cx += text_width(key);
            text += key;
        }
    } while (word != "ENTER" && word != "ESCAPE");
    if (word == "ESCAPE") text = initial;
    move_text_to(text_x(), line_below(text_y(), text));
    return text;
}

std::string read_line() {
    set_text_color(get_text_color());
    const std::int32_t y = text_y();
    std::int64_t cx = text_x();
    std::string text, last;
    std::int32_t count = 0;
    std::string word;
    do {
        std::string key;
        while (key.empty()) {
            key = read_key();
            sleep_ms(10);
        }
        // With the window gone nothing more can be typed: the line ends here.
        if (keyboard_closed()) break;
        word = upper_ascii(key);
        if (word == "ENTER" || word == "F2") {
        } else if (word == "F1") {
            toggle_language("ENGLISH", "GREEK");
        } else if (word == "BACKSPACE") {
            if (count > 0) {
                text.pop_back();
                --count;
            }
            const std::int64_t right = cx + text_width(last);
            const std::int32_t bottom = clamp32(std::int64_t{y} + text_height(last));
            draw_columns(clamp32(cx), clamp32(right), y, bottom, background_color_record());
            last = text.empty() ? std::string() : text.substr(text.size() - 1);
            cx -= text_width(last);
        } else {
            cx += text_width(last);
            draw_text(clamp32(cx), y, key);
            text += key;
            ++count;
            last = key;
        }
    } while (word != "ENTER");
    move_text_to(text_x(), line_below(y, text));
    return text;
}

void wait_for_key(const std::string& name) {
    const std::string wanted = upper_ascii(name);
    while (upper_ascii(wait_key()) != wanted && !keyboard_closed()) {
    }
}

void print_at(std::int32_t x, std::int32_t y, const std::string& s) { draw_text(x, y, s); }

}  // namespace diridodur
