// Reacting to the user. The library tells a program nothing by callback: after each
// event pass the program reads the VALUEs it cares about and does what they ask.
//   caption buttons   "4" once clicked; the program acts and puts "1" back
//   picture buttons   "1" up, "3" down;  check boxes "1" empty, "3" ticked
//   icons             "1" off, "4" on
//   text boxes        the text typed (shown again by the program once editing ends)

#include <algorithm>
#include <charconv>

#include "gallery_parts.h"

namespace gallery {

using namespace diridodur;

namespace {

constexpr std::array<const char*, 3> TEXT_BOXES = {"TEXT1", "TEXT2", "TEXT3"};

// An icon's caption is set once, at creation; the program keeps its own copy.
struct Icon {
    const char* name;
    const char* caption;
};
constexpr std::array<Icon, 3> ICONS = {{{"ICON_WINDOW", "Window"}, {"ICON_TICK", "Tick"}, {"ICON_CLOSE", "Close"}}};

struct ReactionState {
    std::array<std::string, TEXT_BOXES.size()> shown_texts;  // as last painted
    std::string focus;         // the focus object after the previous pass
    std::string language;      // the layout LAYOUT_NOW shows
    std::string pad;           // the lit pointer pad, "" for none
    std::string swatch = "1";  // the SWATCH layer's VALUE as painted
};
ReactionState rs;

// True once a caption button was clicked; it is made ready for the next click.
bool take_click(const std::string& button) {
    if (object_value(button) != "4") return false;
    set_object_property(button, "VALUE", "1", 0);
    return true;
}

std::int32_t number(const std::string& text) {
    std::int32_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

bool is_greek() {
    std::string word = keyboard_language();
    for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return word == "GREEK";
}

// The slider: each click moves the bar by ten, within 0..100.
void drive_progress() {
    std::int32_t step = 0;
    if (take_click("SLOWER")) step -= 10;
    if (take_click("FASTER")) step += 10;
    if (step == 0) return;
    const std::int32_t now = std::clamp(number(object_value("PROGRESS")) + step, 0, 100);
    set_object_property("PROGRESS", "VALUE", int_to_text(now), now);
    set_text_color(WHITE);
    draw_object_named("PROGRESS");
}

// The layout button switches as F1 does inside a text box; both show in LAYOUT_NOW.
void switch_layout() {
    if (take_click("LAYOUT")) set_keyboard_language(is_greek() ? "english" : "greek");
    const std::string now = is_greek() ? "Greek" : "English";
    if (now == rs.language) return;
    rs.language = now;
    show_text("LAYOUT_NOW", "Layout: " + now);
}

void show_states() {
    // Auto-advance moves the pointer into the next text box: not while a window covers
    // one of them (it is out of reach then).
    bool boxes_free = true;
    for (const char* box : TEXT_BOXES) boxes_free &= object_geometry(box, "Y1") < SCREEN_H;
    set_textbox_auto_advance(object_value("AUTO_ADVANCE") == "3" && boxes_free ? 1 : 0);
    auto button = [](const char* name) { return std::string(object_value(name) == "3" ? "down" : "up"); };
    auto box = [](const char* name) { return std::string(object_value(name) == "3" ? "ticked" : "empty"); };
    const std::string text = "Buttons: " + button("BUTTON_LARGE") + ", " + button("BUTTON_SMALL") +
                             "  Boxes: " + box("CHECK_LARGE") + ", " + box("CHECK_SMALL");
    if (text != object_value("STATES")) show_text("STATES", text);
}

// Icons that are on get a frame around picture and caption.
void show_icons() {
    std::string on;
    for (const Icon& icon : ICONS)
        if (object_value(icon.name) == "4") on += (on.empty() ? "" : ", ") + std::string(icon.caption);
    const std::string text = "On: " + (on.empty() ? std::string("none") : on);
    if (text == object_value("ICON_STATE")) return;
    show_text("ICON_STATE", text);
    paint_icon_frames();
}

// Over a pointer pad the pointer takes the pad's shape. The event pass leaves the
// pointer alone over a comment, so the shape set here stays until the pointer leaves.
void follow_pointer_pads() {
    const std::string over = hover_name();
    const bool on_pad = over.compare(0, PAD_PREFIX.size(), PAD_PREFIX) == 0;
    if ((on_pad ? over : std::string()) == rs.pad) return;
    if (!rs.pad.empty()) paint_pad(rs.pad, false);
    rs.pad = on_pad ? over : std::string();
    if (!on_pad) return;
    paint_pad(over, true);
    const std::string word = over.substr(PAD_PREFIX.size());
    set_pointer_shape(pointer_file(word));
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    show_text("POINTER_NOW", "Pointer: " + lower);
}

// A click on a layer only turns its VALUE between "1" and "4"; the program shows it.
void show_swatch() {
    if (object_value("SWATCH") == rs.swatch) return;
    rs.swatch = object_value("SWATCH");
    paint_swatch();
}

// The event pass does not show a text box's new text; the program does, once the text
// changed or editing moved the focus (Escape leaves the edited text on the screen). The
// box under the pointer is left to the next pass, which paints its hover look.
void show_text_boxes() {
    bool changed = focus_name() != rs.focus;
    rs.focus = focus_name();
    for (std::size_t i = 0; i < TEXT_BOXES.size(); ++i) changed |= object_value(TEXT_BOXES[i]) != rs.shown_texts[i];
    if (!changed) return;
    set_text_color(WHITE);
    for (std::size_t i = 0; i < TEXT_BOXES.size(); ++i) {
        rs.shown_texts[i] = object_value(TEXT_BOXES[i]);
        if (hover_name() != TEXT_BOXES[i]) draw_object_named(TEXT_BOXES[i]);
    }
}

// The desktop's file chooser, started in the current directory; the choice is shown.
void choose_a_file() {
    FileChoice choice;
    choice.title = "Choose a file";
    std::string error;
    const std::filesystem::path path = choose_file(choice, error);
    if (!main_window_open()) return;
    if (!path.empty()) show_text(CHOSEN_FILE, "Chosen file: " + path_printable_text(path));
    else if (error.empty()) show_text(CHOSEN_FILE, "Chosen file: none (cancelled)");
    else show_text(CHOSEN_FILE, "Chosen file: none (the chooser failed: " + error + ")");
}

void run_dialogs() {
    for (const ButtonSet& set : BUTTON_SETS) {
        if (!take_click(box_button_name(set.word))) continue;
        const std::string answer = message_box("Gallery", box_text(set.word), set.word, set.icon, "APPLICATION");
        if (main_window_open()) show_text("ANSWER", "Message box answer: " + (answer.empty() ? "none" : answer));
    }
    if (take_click("ABOUT")) show_about();
    if (take_click("OPEN")) choose_a_file();
    if (take_click("TEST_DIALOG")) {
        // The library's own dialog tells the user it is a test, and writes the chosen
        // path and the chooser's error word ("????????" when there was none) as two
        // lines centred at the text position. The gallery shows choices in CHOSEN_FILE,
        // so those lines go below the surface, where they leave no trace.
        move_text_to(0, SCREEN_H + 100);
        open_file_dialog();
    }
    if (take_click("WINDOWS_BACK")) open_closed_windows();
}

}  // namespace

void reset_reactions() { rs = ReactionState{}; }

void paint_icon_frames() {
    set_line_style(1, 1, 1);
    for (const Icon& icon : ICONS) {
        // The icon's rectangle holds its picture and its caption band.
        const std::int32_t x1 = object_geometry(icon.name, "X1"), y1 = object_geometry(icon.name, "Y1");
        const std::int32_t x2 = object_geometry(icon.name, "X2"), y2 = object_geometry(icon.name, "Y2");
        draw_rectangle(x1 - 3, y1 - 3, x2 + 3, y2 + 3, object_value(icon.name) == "4" ? LIT : DESK);
    }
}

void react_to_objects() {
    run_dialogs();
    if (!main_window_open()) return;
    drive_progress();
    switch_layout();
    show_states();
    show_icons();
    follow_pointer_pads();
    show_swatch();
    show_text_boxes();
    react_to_windows();
    keep_own_colours();
}

}  // namespace gallery
