#pragma once
// What the gallery's files share: the screen and its colours, and the three steps of
// the program (building the objects, painting, reacting to what the user did).

#include <array>
#include <cstdint>
#include <string>

#include <diridodur/diridodur.h>

namespace gallery {

inline constexpr std::int32_t SCREEN_W = 900;
inline constexpr std::int32_t SCREEN_H = 700;

// The desk behind everything is light and the gallery's text dark: the label's hover
// (blue) and click (red) looks read on it as well as its normal look does. Inside the
// library's black boxes (text boxes, the progress bar) text stays white.
inline const diridodur::Color DESK = diridodur::make_color(240, 242, 246);
inline const diridodur::Color INK = diridodur::make_color(12, 16, 32);
inline const diridodur::Color WHITE = diridodur::make_color(255, 255, 255);
inline const diridodur::Color PAD_EDGE = diridodur::make_color(120, 134, 170);
inline const diridodur::Color LIT = diridodur::make_color(200, 90, 0);
inline const diridodur::Color SWATCH_OFF = diridodur::make_color(52, 96, 184);
inline const diridodur::Color SWATCH_ON = diridodur::make_color(214, 120, 30);

// A maximised window fills the desk down to here; below are the hint and Exit.
inline constexpr std::int32_t DESK_BOTTOM = 655;

// Objects on the desk belong to this name; it is no window object of its own.
inline const std::string ON_DESK = "DESK";

// The pointer words, one pad (a COMMENT named "POINTER_" + word) each.
inline constexpr std::array<const char*, 13> POINTER_WORDS = {
    "ARROW", "WAIT", "FORWARD", "RIGHT", "LEFT", "DOWN", "UP", "SELECT", "TYPE", "MAGNIFY", "USE", "PICK", "RING"};
inline const std::string PAD_PREFIX = "POINTER_";

// The message boxes' button sets, each behind a caption button "BOX_" + the set with
// "/" written as "_" (BOX_YES_NO_CANCEL), and the icon word its box shows.
struct ButtonSet {
    const char* word;
    const char* caption;
    const char* icon;
};
inline constexpr std::array<ButtonSet, 6> BUTTON_SETS = {{
    {"OK", "OK", "I"},
    {"OK/CANCEL", "OK/Cancel", "?"},
    {"YES/NO", "Yes/No", "?"},
    {"YES/NO/CANCEL", "Yes/No/Cancel", "?"},
    {"ABORT/RETRY/IGNORE", "Abort/Retry/Ignore", "X"},
    {"RETRY/CANCEL", "Retry/Cancel", "!"},
}};
std::string box_button_name(const std::string& button_set);
// The text of the box a button set's caption button shows.
std::string box_text(const std::string& button_set);

// The comment that shows the file chosen with "Open file".
inline const std::string CHOSEN_FILE = "CHOSEN_FILE";

// gallery_objects.cpp: opens the window, loads the skin, creates every object, paints.
void build_gallery();
// Creates an object (create_object's arguments in its order, without the ones the
// gallery leaves empty) and notes where it belongs, for moving it with its window.
void make(const std::string& name, const std::string& type, const std::string& value, const std::string& window,
          std::int32_t x1, std::int32_t y1, std::int32_t x2 = 0, std::int32_t y2 = 0);

// gallery_paint.cpp
// Everything again: the desk, the pointer pads, both windows (the active one on top)
// with their objects, and the objects on the desk.
void repaint_gallery();
// Gives a comment on the desk a new text: the old one is wiped first.
void show_text(const std::string& name, const std::string& text);
// The gallery's font: the bold system face with the Greek code page, so that letters
// typed in the Greek layout show as Greek; the Latin letters are the same in both.
void use_gallery_font();
// True while the window is the active one (the window the user clicked last).
bool window_active(const std::string& window);
// One pointer pad, lit (yellow edge) or not.
void paint_pad(const std::string& name, bool lit);
// The box under the invisible layer SWATCH, in the colour of the layer's VALUE.
void paint_swatch();
// The yellow frames around the icons that are on.
void paint_icon_frames();
// After an event pass: the objects it painted in the library's colours (a comment
// after a button or an icon is white) painted again in the gallery's.
void keep_own_colours();

// gallery_windows.cpp: the inner windows' title bars (minimise, maximise, close, drag).
// The two inner windows, bottom to top as painted.
struct Stacking {
    std::string lower, upper;
};
Stacking stacking();
bool window_shown(const std::string& window);
// Notes an object's place when it is created: on the desk, or in a window.
void note_place(const std::string& name, const std::string& window);
// Creates the three invisible layers over a window's title-bar buttons.
void make_title_bar_buttons(const std::string& window);
void reset_windows();
// Puts every object where its window is, and out of reach where a window covers it.
void place_objects();
// Objects a window covers are out of reach; for painting (the window is painted over
// them) they are put in place, and out of reach again afterwards.
void covered_in_place(bool in_place);
// After each event pass: the title-bar buttons clicked, a window activated, a drag.
void react_to_windows();
// "Windows back": closed windows open again.
void open_closed_windows();

// gallery_reactions.cpp: after each event pass, does what the objects' VALUEs ask.
void reset_reactions();
void react_to_objects();

}  // namespace gallery
