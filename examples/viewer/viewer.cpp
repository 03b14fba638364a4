#include "viewer.h"

#include <array>
#include <vector>

#include <diridodur/diridodur.h>

#include "effects.h"
#include "folder.h"
#include "slideshow.h"
#include "undo.h"
#include "view.h"

namespace viewer {
namespace {

using namespace diridodur;

constexpr std::int32_t WIDTH = 1020, HEIGHT = 700;  // a 640-wide picture clears the controls, as first opened
constexpr std::int32_t STATUS_HEIGHT = 24;
constexpr std::int32_t ROW = 28;  // one button and its caption
constexpr std::int32_t MARGIN = 10;
// The longest rest of the main loop: any input ends it at once.
constexpr std::int32_t IDLE_WAIT_MS = 50;
constexpr std::int32_t PAN_STEP = 64;  // window pixels an arrow key moves a zoomed picture
constexpr std::int32_t LEFT_BUTTON = 1;  // its virtual-key code
// Virtual-key codes the viewer reads by code: the keys of + and - on the main keyboard
// have no name of the library's, those of the number pad do (both work); F11.
constexpr std::int32_t VK_OEM_PLUS = 0xBB, VK_OEM_MINUS = 0xBD, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_F11 = 0x7A;
constexpr const char* TITLE = "Diridodur viewer";

Color panel_colour() { return make_color(22, 28, 46); }

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

struct ViewerState {
    std::int32_t panel_width = 0;  // of the column of controls on the left
    std::int32_t status_y = 0;     // where the status line's caption stands
    // Per step kept for undo, newest last: 0 an effect, otherwise the quarter turns.
    std::vector<std::int32_t> step_turns;
    bool shown_tiled = false;      // how the picture was shown last
    bool button_was_down = false;  // the left button at the last look
    bool dragging = false;         // a press in the picture area moves the picture
    std::int32_t drag_x = 0, drag_y = 0;
};
ViewerState st;

// The column of controls: a small skin button per command with its caption beside it;
// the tiled switch is a skin check box.

void add_button(const std::string& name, const std::string& caption, std::int32_t y) {
    create_object(name, "button", "1", "no", "", "", MARGIN, y, -1, -1);
    const std::int32_t text_x = object_geometry(name, "X2") + 8;
    create_object(name + "_CAPTION", "comment", caption, "no", "", "", text_x, y + 2, -1, -1);
    const std::int32_t right = object_geometry(name + "_CAPTION", "X2") + MARGIN;
    if (right > st.panel_width) st.panel_width = right;
}

void create_controls() {
    st = ViewerState{};
    // The commands above the effects, each a button with its keys in its caption.
    constexpr std::array<std::array<const char*, 2>, 11> COMMANDS = {{
        {"OPEN", "Open (O)"},
        {"PREVIOUS", "Previous (PgUp)"},
        {"NEXT", "Next (PgDn)"},
        {"FIT", "Fit (F)"},
        {"ACTUAL", "100 % (1)"},
        {"TURNLEFT", "Turn left (J)"},
        {"TURNRIGHT", "Turn right (K)"},
        {"FULLSCREEN", "Full screen (M, F11)"},
        {"SLIDESHOW", "Slideshow (P)"},
        {"UNDO", "Undo (Z)"},
        {"SAVE", "Save as BMP (W)"},
    }};
    std::int32_t y = MARGIN;
    for (const auto& [name, caption] : COMMANDS) {
        add_button(name, caption, y);
        y += ROW;
    }
    y += 8;
    for (const Effect& e : EFFECTS) {
        add_button(e.object, std::string(e.caption) + " (" + e.key + ")", y);
        y += ROW;
    }
    y += 8;
    create_object("TILED", "checkbox", "1", "no", "", "", MARGIN + 21, y + 3, -1, -1);
    create_object("TILED_CAPTION", "comment", "Tiled (T)", "no", "", "", object_geometry("OPEN_CAPTION", "X1"), y + 2,
                  -1, -1);
    y += ROW + 8;
    add_button("EXIT", "Exit (Q)", y);
    y += ROW;
    create_object("HELP", "comment", "Zoom: wheel, + and -", "no", "", "", MARGIN, y + 2, -1, -1);
    st.status_y = screen_height() - STATUS_HEIGHT + 4;
    create_object("STATUS", "comment", status_text(), "no", "", "", MARGIN, st.status_y, -1, -1);
}

// The window's size changed: the status line goes to its new bottom and the picture
// area takes the rest, the controls stay where they are.
void lay_out() {
    const std::int32_t y = screen_height() - STATUS_HEIGHT + 4;
    const std::int32_t dy = y - st.status_y;
    if (dy != 0) {
        set_object_property("STATUS", "Y1", "", object_geometry("STATUS", "Y1") + dy);
        set_object_property("STATUS", "Y2", "", object_geometry("STATUS", "Y2") + dy);
        st.status_y = y;
    }
    set_view_area(st.panel_width, 0, screen_width() - st.panel_width, screen_height() - STATUS_HEIGHT);
}

// `forget`: the next event pass finds what is under the pointer afresh, which waits
// for a message when nothing is; a change no input made (the slideshow's) keeps it.
void draw_controls(bool forget = true) {
    if (forget) forget_hover();
    const Color c = panel_colour();
    // Both corners are filled: the column ends where the picture area begins.
    fill_rectangle(0, 0, st.panel_width - 1, screen_height() - STATUS_HEIGHT - 1, c, c);
    set_text_color(make_color(255, 255, 255));
    draw_all_objects();
}

void draw_status() {
    set_object_property("STATUS", "VALUE", status_text(), 0);
    const Color c = panel_colour();
    fill_rectangle(0, screen_height() - STATUS_HEIGHT, screen_width(), screen_height(), c, c);
    set_text_color(make_color(255, 255, 255));
    draw_object_named("STATUS");
}

bool tiled() { return object_value("TILED") == "3"; }

void repaint(bool forget = true) {
    st.shown_tiled = tiled();
    show_picture(st.shown_tiled);
    draw_controls(forget);
    draw_status();
}

// The window has a new size (full screen and back, the desktop's maximise): the
// picture is fitted to the new area as the zoom says, the controls drawn again.
void follow_window_size() {
    main_window_resized();  // taken: this is the answer to it
    lay_out();
    repaint();
}

// The file's name as it is, in any script: the desktop draws the title.
void show_title() {
    set_desktop_window_title(have_picture() ? path_utf8(picture_path().filename()) + " - " + TITLE : TITLE);
}

void forget_steps() {
    forget_undo();
    st.step_turns.clear();
}

void open_file(const std::filesystem::path& path) {
    open_picture(path);
    forget_steps();
    show_title();
    repaint();
    slide_shown(clock_ms());
}

// The slideshow's next picture, once its time has come; the one decoded ahead shows
// without reading its file (one that could not be is opened as usual).
void show_due_slide() {
    const Slide next = due_slide(picture_path(), clock_ms());
    if (next.path.empty()) return;
    if (next.decoded) open_decoded(*next.decoded);
    else open_picture(next.path);
    forget_steps();
    show_title();
    repaint(false);
    slide_shown(clock_ms());
}

void toggle_slideshow() {
    if (slideshow_running()) stop_slideshow();
    else if (have_picture()) start_slideshow(clock_ms());
    set_last_effect(slideshow_running() ? "slideshow" : "slideshow stopped");
    repaint();
}

void toggle_full_screen() {
    set_main_window_full_screen(!main_window_full_screen());
    follow_window_size();
}

// From the picture shown, or the one that could not be loaded.
void open_neighbour(std::int32_t step) {
    if (picture_path().empty()) return;
    const std::filesystem::path next = neighbour_picture(picture_path(), step);
    if (!next.empty()) open_file(next);
}

// Zooms keep the picture's pixel under the pointer where it is; keys and buttons zoom
// at the area's centre.
void zoom_steps(std::int32_t steps, std::int32_t x, std::int32_t y) {
    if (zoom_by_steps(steps, x, y)) repaint();
}

void actual_size() {
    if (!have_picture()) return;
    zoom_to_percent(100, -1, -1);
    repaint();
}

void fit() {
    fit_view();
    repaint();
}

void take_wheel() {
    const WheelTurn t = take_wheel_turn();
    if (t.notches != 0) zoom_steps(t.notches, t.x, t.y);
}

void turn(std::int32_t quarters) {
    if (!hold_full_picture()) {
        repaint();
        return;
    }
    remember_picture(PICTURE);
    if (!turn_picture(quarters)) return;
    st.step_turns.push_back(quarters);
    set_edits(edits() + 1);
    set_last_effect(quarters > 0 ? "turned right" : "turned left");
    repaint();
}

void pan(std::int32_t dx, std::int32_t dy) {
    if (pan_by(dx, dy)) repaint();
}

// Steps too old for the undo memory are undone by reading the file again.
void undo() {
    if (!have_picture() || edits() == 0) return;
    const std::int32_t turned = st.step_turns.empty() ? 0 : st.step_turns.back();
    if (!st.step_turns.empty()) st.step_turns.pop_back();
    if (undo_last(PICTURE)) {
        set_edits(edits() - 1);
        if (turned != 0) turn_undone(turned);
        else count_effect(-1);
    } else if (!reload_picture()) {
        show_title();
        repaint();
        return;
    }
    if (edits() == 0) forget_steps();
    set_last_effect(edits() == 0 ? "as loaded" : "undone");
    repaint();
}

// Zoomed, a press in the picture area drags the picture along while the button is held.
void follow_drag() {
    const bool down = key_down(LEFT_BUTTON) != 0;
    const bool pressed_now = down && !st.button_was_down;
    st.button_was_down = down;
    if (!down || fitted_view() || !have_picture()) {
        st.dragging = false;
        return;
    }
    const std::int32_t x = pointer_x(), y = pointer_y();
    if (pressed_now) {
        st.dragging = x >= st.panel_width && x < screen_width() && y >= 0 && y < screen_height() - STATUS_HEIGHT;
    } else if (st.dragging) {
        pan(st.drag_x - x, st.drag_y - y);
    }
    st.drag_x = x;
    st.drag_y = y;
}

// The folder of the picture shown, where the choosers start (empty without a picture).
std::filesystem::path picture_folder() { return picture_path().parent_path(); }

void chooser_failed(const std::string& error) {
    message_box("Viewer", "The file chooser did not open (" + error + ").", "OK", "!", "APPLICATION");
}

void open_chosen_file() {
    FileChoice c;
    c.title = "Open a picture";
    c.folder = picture_folder();
    c.filter_name = "Pictures";
    for (const char* ext : {"jpg", "jpeg", "png", "bmp", "ixo"}) {
        c.patterns.push_back(std::string("*.") + ext);
        c.patterns.push_back("*." + upper(ext));
    }
    std::string error;
    const std::filesystem::path path = choose_file(c, error);
    if (!error.empty()) chooser_failed(error);
    if (!path.empty()) open_file(path);
}

// A file dropped on the window opens as if it had been chosen; of several waiting
// (dropped together), the first, as the chooser gives one.
void open_dropped_file() {
    const std::filesystem::path first = next_dropped_file();
    while (!next_dropped_file().empty()) {
    }
    if (!first.empty()) open_file(first);
}

bool ends_with_bmp(const std::filesystem::path& path) { return upper(path_printable_text(path.extension())) == ".BMP"; }

// The picture as shown into a BMP file the user names: the file's own pixels while it
// is unedited, otherwise what the effects made, at the size they were applied at. The
// chooser's title says which size is written.
void save_shown_picture() {
    if (!have_picture()) return;
    const SaveSize size = save_size();
    const std::string size_text = int_to_text(size.width) + " x " + int_to_text(size.height);
    FileChoice c;
    c.save = true;
    c.title = "Save the picture as BMP, " + size_text + (edits() > 0 ? " (as edited)" : "");
    c.folder = picture_folder();
    c.file_name = picture_path().stem();
    c.file_name += ".bmp";
    c.filter_name = "BMP pictures";
    c.patterns = {"*.bmp", "*.BMP"};
    std::string error;
    std::filesystem::path path = choose_file(c, error);
    if (!error.empty()) chooser_failed(error);
    if (path.empty()) return;
    // What is written is a BMP file, whatever the name typed says.
    if (!ends_with_bmp(path)) path += ".bmp";
    if (save_picture_as(path)) {
        set_last_effect("saved as " + path_printable_text(path.filename()) + ", " + size_text);
    } else {
        message_box("Viewer", "The picture could not be saved as " + path_printable_text(path) + ".", "OK", "!",
                    "APPLICATION");
    }
    repaint();
}

void apply(const Effect& e) {
    if (!hold_full_picture()) {
        repaint();
        return;
    }
    remember_picture(PICTURE);
    e.apply(PICTURE);
    st.step_turns.push_back(0);
    set_edits(edits() + 1);
    count_effect(1);
    set_last_effect(e.caption);
    repaint();
}

void toggle_tiled() {
    set_object_property("TILED", "VALUE", tiled() ? "1" : "3", 0);
    repaint();
}

// A clicked skin button stays down ("3") until the program takes the click.
bool take_click(const std::string& name) {
    if (object_value(name) != "3") return false;
    set_object_property(name, "VALUE", "1", 0);
    draw_object_named(name);
    return true;
}

// Returns false once Exit was clicked.
bool take_clicks() {
    if (take_click("EXIT")) return false;
    if (take_click("OPEN")) open_chosen_file();
    if (take_click("PREVIOUS")) open_neighbour(-1);
    if (take_click("NEXT")) open_neighbour(1);
    if (take_click("FIT")) fit();
    if (take_click("ACTUAL")) actual_size();
    if (take_click("TURNLEFT")) turn(-1);
    if (take_click("TURNRIGHT")) turn(1);
    if (take_click("FULLSCREEN")) toggle_full_screen();
    if (take_click("SLIDESHOW")) toggle_slideshow();
    if (take_click("UNDO")) undo();
    if (take_click("SAVE")) save_shown_picture();
    for (const Effect& e : EFFECTS)
        if (take_click(e.object)) apply(e);
    return true;
}

// Returns false for the keys that end the viewer. Escape first leaves full screen.
bool take_key(std::int32_t code) {
    const std::string k = upper(key_name(code));
    if (k == "ESCAPE" && main_window_full_screen()) toggle_full_screen();
    else if (k == "Q" || k == "ESCAPE") return false;
    else if (k == "O") open_chosen_file();
    else if (k == "T") toggle_tiled();
    else if (k == "F") fit();
    else if (k == "1") actual_size();
    else if (code == VK_OEM_PLUS || code == VK_ADD) zoom_steps(1, -1, -1);
    else if (code == VK_OEM_MINUS || code == VK_SUBTRACT) zoom_steps(-1, -1, -1);
    else if (k == "J") turn(-1);
    else if (k == "K") turn(1);
    else if (k == "M" || code == VK_F11) toggle_full_screen();
    else if (k == "P") toggle_slideshow();
    else if (k == "Z") undo();
    else if (k == "W") save_shown_picture();
    else if (k == "PAGE DOWN") open_neighbour(1);
    else if (k == "PAGE UP") open_neighbour(-1);
    else if (k == "LEFT ARROW") pan(-PAN_STEP, 0);
    else if (k == "RIGHT ARROW") pan(PAN_STEP, 0);
    else if (k == "UP ARROW") pan(0, -PAN_STEP);
    else if (k == "DOWN ARROW") pan(0, PAN_STEP);
    else if (const Effect* e = effect_for_key(k)) apply(*e);
    return true;
}

// Every key pressed since the last look, in order: those the event pass's own message
// waits dispatched are queued already, and each read_key dispatches one more message.
// False once a key ended the viewer.
bool take_keys() {
    do {
        for (std::int32_t code = next_key_press(); code != NO_EVENT && main_window_open(); code = next_key_press())
            if (!take_key(code)) return false;
    } while (main_window_open() && !read_key().empty());
    return true;
}

bool start_up(const std::filesystem::path& file) {
    if (!open_main_window("Diridodur viewer", WIDTH, HEIGHT, 0)) return false;  // the library has said why
    set_main_window_resizable(true);  // a window manager's maximise makes the area larger
    reset_objects(1);
    clear_screen();
    load_skin("Slate");
    set_back_mode("TRANSPARENT");
    create_controls();
    forget_steps();
    start_view(st.panel_width, 0, WIDTH - st.panel_width, HEIGHT - STATUS_HEIGHT);
    if (!file.empty()) {
        open_picture(file);
        show_title();
    }
    repaint();
    return true;
}

}  // namespace

int run() { return run(std::string()); }

int run(const std::string& file) {
    if (!start_up(path_from_utf8(file))) return 1;
    // The window closed from outside ends the viewer as Exit does.
    while (main_window_open()) {
        // The event pass may wait for input; while the file's own pixels are coming from
        // their thread, or slides are due, it runs only once input waits, so that what
        // comes without input shows at once.
        if ((full_pixels_coming() || slideshow_running()) && !wait_for_message(IDLE_WAIT_MS)) {
            show_due_slide();
            if (full_pixels_arrived()) repaint(false);
            if (slideshow_running()) decode_next_slide(picture_path());
            continue;
        }
        run_event_pass();
        if (!main_window_open() || !take_clicks()) break;
        if (!take_keys()) break;
        open_dropped_file();
        take_wheel();
        follow_drag();
        if (main_window_resized()) follow_window_size();  // the desktop's maximise too
        if (tiled() != st.shown_tiled) repaint();  // the check box was clicked
        show_due_slide();
        if (full_pixels_arrived()) repaint(false);
        // Decoded on its own thread while the picture shows.
        if (slideshow_running()) decode_next_slide(picture_path());
        wait_for_message(IDLE_WAIT_MS);
    }
    wait_for_all_decoding();
    close_main_window();
    return 0;
}

}  // namespace viewer
