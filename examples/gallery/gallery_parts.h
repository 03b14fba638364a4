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

// The desk behind everything: dark, so the library's white text reads well on it.
inline const diridodur::Color DESK = diridodur::make_color(58, 66, 84);
inline const diridodur::Color WHITE = diridodur::make_color(255, 255, 255);
inline const diridodur::Color PAD_EDGE = diridodur::make_color(120, 134, 170);
inline const diridodur::Color LIT = diridodur::make_color(255, 230, 23);
inline const diridodur::Color SWATCH_OFF = diridodur::make_color(52, 96, 184);
inline const diridodur::Color SWATCH_ON = diridodur::make_color(214, 120, 30);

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

// Where the open-file dialog writes its two lines (centred across the screen).
inline constexpr std::int32_t NOTES_Y = 612;

// gallery_objects.cpp: opens the window, loads the skin, creates every object, paints.
void build_gallery();

// gallery_paint.cpp
// Everything again: the desk, the pointer pads, both windows (the active one on top)
// with their objects, and the objects on the desk.
void repaint_gallery();
// Gives a comment on the desk a new text: the old one is wiped first.
void show_text(const std::string& name, const std::string& text);
// True while the window is the active one (the window the user clicked last).
bool window_active(const std::string& window);
// One pointer pad, lit (yellow edge) or not.
void paint_pad(const std::string& name, bool lit);
// The box under the invisible layer SWATCH, in the colour of the layer's VALUE.
void paint_swatch();

// gallery_reactions.cpp: after each event pass, does what the objects' VALUEs ask.
void reset_reactions();
void react_to_objects();

}  // namespace gallery
