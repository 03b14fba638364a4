// Building the gallery: the window, the skin, a font with Greek letters, the lines the
// text boxes complete from, and every object, each with the name the program (and its
// tests) address it by.

#include "gallery_parts.h"

namespace gallery {

using namespace diridodur;

namespace {

// The left half of the screen, on the desk: the kinds that show text or a value.
void make_desk_objects() {
    make("HELLO", "label", "Hello! A label: point at it, click it", ON_DESK, 15, 12);
    make("NOTE", "comment", "A comment only shows its text.", ON_DESK, 15, 38);
    make("TEXT_HELP", "comment", "Text boxes: 4 letters offer a line", ON_DESK, 15, 64);
    make("TEXT1", "textbox", "", ON_DESK, 15, 90, 300);
    make("TEXT2", "textbox", "", ON_DESK, 15, 124, 300);
    make("TEXT3", "textbox", "", ON_DESK, 15, 158, 300);
    make("AUTO_ADVANCE", "checkbox", "1", ON_DESK, 318, 95);
    make("AUTO_NOTE", "comment", "auto-advance", ON_DESK, 338, 92);
    make("LAYOUT", "buttonc", "English/Greek", ON_DESK, 318, 124);
    make("LAYOUT_NOW", "comment", "Layout: English", ON_DESK, 318, 160);
    make("MEMORY", "comment", "Remembered: Hello world, Good morning", ON_DESK, 15, 194);

    make("PROGRESS_HELP", "comment", "A progress bar and its pair of buttons:", ON_DESK, 15, 226);
    make("SLOWER", "buttonc", "<", ON_DESK, 15, 252);
    make("PROGRESS", "progressbar", "30", ON_DESK, 100, 252, 340);
    make("FASTER", "buttonc", ">", ON_DESK, 350, 252);

    make("ICON_HELP", "comment", "Icons: a click turns them on or off", ON_DESK, 15, 296);
    // An icon's VALUE is its caption and its picture's name; skin pieces serve.
    make("ICON_WINDOW", "icon", "Window,btnmaximize", ON_DESK, 20, 324);
    make("ICON_TICK", "icon", "Tick,chkl3", ON_DESK, 110, 324);
    make("ICON_CLOSE", "icon", "Close,btnexit", ON_DESK, 180, 324);
    make("ICON_STATE", "comment", "On: none", ON_DESK, 260, 334);

    make("POINTER_HELP", "comment", "Pointer shapes: point at a word", ON_DESK, 15, 388);
    for (std::size_t i = 0; i < POINTER_WORDS.size(); ++i) {
        const auto x = static_cast<std::int32_t>(15 + (i % 5) * 86), y = static_cast<std::int32_t>(416 + (i / 5) * 28);
        // A comment as wide as its pad (blanks around the word), so that the pointer
        // finds it anywhere across the pad. A comment has no click, so the event pass
        // never waits for a click while the pointer rests on one.
        std::string word = POINTER_WORDS[i];
        for (std::size_t k = 1; k < word.size(); ++k) word[k] = static_cast<char>(word[k] - 'A' + 'a');
        while (text_width(" " + word + " ") <= 78) word = " " + word + " ";
        make(PAD_PREFIX + POINTER_WORDS[i], "comment", word, ON_DESK, x + (84 - text_width(word)) / 2, y);
    }
    make("POINTER_NOW", "comment", "Pointer: arrow", ON_DESK, 15, 500);
    // A layer is invisible: the program paints what lies under it.
    make("SWATCH", "layer", "1", ON_DESK, 250, 497, 440, 521);

    make("STATES", "comment", "Buttons: up, up  Boxes: empty, empty", ON_DESK, 15, 530);
    make("ANSWER", "comment", "Message box answer: none yet", ON_DESK, 15, 556);
    make(CHOSEN_FILE, "comment", "Chosen file: none yet", ON_DESK, 15, 586);
    // Below the desk, where no window reaches: the hint, closed windows back, Exit.
    make("HINT", "comment", "Drag a window by its title bar; click it to bring it up.", ON_DESK, 15, 668);
    make("WINDOWS_BACK", "buttonc", "Windows back", ON_DESK, 640, 665);
    make("EXIT", "buttonc", "Exit", ON_DESK, 800, 665);
}

// Two windows that overlap; objects stay out of the shared part, where a click finds
// neither window. A window owns no object of its own name: painting a window's objects
// would paint its frame twice.
void make_windows() {
    make("FIRST", "window", "First window", "", 460, 12, 800, 250);
    make_title_bar_buttons("FIRST");
    make("BUTTON_LARGE", "buttonl", "1", "FIRST", 480, 50);
    make("BUTTON_SMALL", "button", "1", "FIRST", 580, 50);
    make("CHECK_LARGE", "checkboxl", "1", "FIRST", 480, 100);
    make("CHECK_SMALL", "checkbox", "1", "FIRST", 520, 103);

    make("SECOND", "window", "Dialogs", "", 540, 170, 890, 560);
    make_title_bar_buttons("SECOND");
    std::int32_t y = 265;
    for (const ButtonSet& set : BUTTON_SETS) {
        make(box_button_name(set.word), "buttonc", set.caption, "SECOND", 555, y);
        y += 30;
    }
    make("ABOUT", "buttonc", "About", "SECOND", 760, 265);
    make("OPEN", "buttonc", "Open file", "SECOND", 760, 295);
    // The library's own open-file dialog, which announces itself as a test.
    make("TEST_DIALOG", "buttonc", "Library's test dialog", "SECOND", 555, y);
}

}  // namespace

void make(const std::string& name, const std::string& type, const std::string& value, const std::string& window,
          std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    create_object(name, type, value, window, "", "", x1, y1, x2, y2);
    note_place(name, window);
}

std::string box_button_name(const std::string& button_set) {
    std::string name = "BOX_" + button_set;
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

std::string box_text(const std::string& button_set) { return "A message box with " + button_set + ". Pick one."; }

void build_gallery() {
    open_main_window("diridodur gallery", SCREEN_W, SCREEN_H, 0);
    reset_objects(1);
    use_gallery_font();
    // Buttons, check boxes and icons take their sizes from the skin's pictures, so the
    // skin comes before the objects.
    load_skin("Slate");
    text_memory("CLEAR", "");
    text_memory("ADD", "Hello world");
    text_memory("ADD", "Good morning");
    // F1 in a text box then switches to Greek at the first press.
    set_keyboard_language("english");
    reset_windows();
    make_windows();
    make_desk_objects();
    reset_reactions();
    place_objects();
    repaint_gallery();
}

}  // namespace gallery
