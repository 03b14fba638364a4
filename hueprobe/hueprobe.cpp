/*
 * Builds the tool's window and then loops: handle events, start a pick when asked, bring the
 * read-outs up to date, copy if a copy key was pressed, and sleep. The three text boxes are the
 * source of the colour. A pick ends by writing them through take_colour, and typing changes them
 * directly, so both reach the read-outs by the same update. Many waits also watch for the window's
 * disappearance, so closing it ends the loops.
 */
#include "hueprobe/hueprobe.h"

#include "diridodur/diridodur.h"
#include "hueprobe/colour_copy.h"
#include "hueprobe/colour_notations.h"
#include "hueprobe/screen_picker.h"

namespace hueprobe {
namespace {

using namespace diridodur;

// The space-bar picker: after the bar is released the swatch follows the colour under
// the pointer until the bar is pressed again, which takes that colour. Escape instead
// puts the swatch back to the colour before the pick and takes nothing.
void pick() {
    const Color before = current_colour();
    sleep_ms(50);
    bool picking = false;
    // Every key press the pick's message pumping dispatches becomes the last key code.
    set_last_key_code(NO_EVENT);
    // The press that started the pick may still be down. Without this wait the loop would read it
    // as the second press and take a colour at once.
    wait_for_release(KEY_SPACE);
    do {
        // Sets the colour but not the texts, so Escape has only the colour and the swatch to put
        // back.
        set_current_colour(get_pixel(pointer_x(), pointer_y()));
        draw_swatch(current_colour());
        if (key_down(KEY_SPACE) == 1) {
            picking = true;
        } else if (last_key_code() == KEY_ESCAPE) {
            // Forgotten here so that the next reader of the last key does not see this Escape
            // again.
            set_last_key_code(NO_EVENT);
            set_current_colour(before);
            draw_swatch(before);
            return;
        } else {
            wait_for_message(PICK_WAIT_MS);
        }
    } while (!picking && !window_gone());
    // Waits once more, or the main loop would find the bar still down and start another pick.
    wait_for_release(KEY_SPACE);
    if (window_gone()) return;
    take_colour(current_colour());
}

}  // namespace

// Centres the palette: 150 wide in a surface of 200 gives 25. A palette wider than the surface
// starts at 0, not at a negative position.
std::int32_t palette_x() {
    const std::int32_t w = screen_width(), size = picture_info("palette", "sizex");
    return w < size ? 0 : (w - size) / 2;
}

// start_up and repaint_tool write the same height minus 75 out themselves, so the three must
// change together.
std::int32_t palette_y() { return screen_height() - 75; }

bool window_gone() { return !main_window_open(); }

void wait_for_release(std::int32_t key) {
    while (key_down(key) == 1 && !window_gone()) wait_for_message(PICK_WAIT_MS);
}

// Writes the texts first, since the update reads them. The repaint does not depend on the update's
// result: picking the colour already in the boxes changes no text, yet the swatch still needs
// drawing. The main loop's own update then finds nothing new and does not paint twice.
void take_colour(Color c) {
    const std::int32_t red = red_of(c), green = green_of(c), blue = blue_of(c);
    set_object_property("RED", "VALUE", int_to_text(red), red);
    set_object_property("GREEN", "VALUE", int_to_text(green), green);
    set_object_property("BLUE", "VALUE", int_to_text(blue), blue);
    update_colour_notations();
    repaint_tool();
    sleep_ms(50);
}

void start_up() {
    open_main_window("Hueprobe 0.01", 200, 300, 0);
    reset_objects(0);
    clear_screen();
    // clear_screen has just refreshed the surface rectangle, so these are the client area's sizes
    // and the layout below fits inside the borders.
    const std::int32_t w = screen_width(), h = screen_height();
    create_object("comment1", "comment", "R", "no", "", "", 10, 23, 18, 35);
    create_object("RED", "textbox", "0", "no", "", "", 30, 17, w - 20, 42);
    create_object("comment2", "comment", "G", "no", "", "", 10, 66, 21, 68);
    create_object("GREEN", "textbox", "0", "no", "", "", 30, 60, w - 20, 80);
    create_object("comment3", "comment", "B", "no", "", "", 10, 106, 25, 111);
    create_object("BLUE", "textbox", "0", "no", "", "", 30, 100, w - 20, 114);
    create_object("RGB", "comment", "0 ,0 , 0", "no", "", "", -1, 136, -1, 149);
    create_object("HTML", "comment", "#xxxxxx", "no", "", "", -1, 157, -1, 172);
    create_object("OPENGL", "comment", "0.00 0.00 0.00", "no", "", "", -1, 178, -1, 188);
    create_object("exit", "buttonc", "Exit", "no", "", "", -1, h - 30, -1, 188);
    create_object("tmp", "buttonc", "Made by Orvel Dunstrel", "no", "", "", 1, h + 30, 50, h + 58);
    draw_all_objects();
    draw_surface_frame();
    load_bmp_picture("palette");
    // The picture must be loaded by now, as both its position and the layer's far corner come from
    // its size.
    const std::int32_t px = palette_x();
    draw_picture("palette", px, h - 75);
    create_object("palette", "layer", "1", "no", "", "", px, h - 75, px + picture_info("palette", "sizex"),
                  h - 75 + picture_info("palette", "sizey"));
    draw_swatch(make_color(0, 0, 255));
}

// Paints lines from top to bottom, each one step thick and one step below the last, so no gap
// shows. At a height of 300 the step is 300 / 256 + 1 = 2, giving lines at 0, 2, up to 300 with b
// running from 257 to 407. They start and end one step outside the surface, which keeps their ends
// out of sight.
void draw_background() {
    const std::int32_t w = screen_width(), h = screen_height();
    const std::int32_t step = h / 256 + 1;
    set_line_style(step, step, step);
    std::int32_t y = -step, b = 256;
    do {
        y += step;
        ++b;
        draw_line(-step, y, w + step, y, make_color(0, 0, b));
    } while (y < h);
    // Later drawing uses the recorded line width, so it goes back to 1.
    set_line_style(1, 1, 1);
}

void draw_swatch(Color c) {
    const std::int32_t w = screen_width(), h = screen_height();
    fill_rectangle(20, h - 100, w - 20, h - 80, c, c);
}

void repaint_tool() {
    forget_hover();
    // The background covers the whole surface, so it comes before everything drawn on top of it.
    draw_background();
    draw_surface_frame();
    draw_all_objects();
    const std::int32_t px = palette_x();
    draw_swatch(current_colour());
    draw_picture("palette", px, screen_height() - 75);
}

int run() { return run_with(Options{}); }

int run_with(const Options& options) {
    start_up();
    // Keys pressed while the window was starting must not copy anything.
    forget_copy_keys();
    // The window closed from outside ends the program as Exit does.
    while (object_value("exit") != "4" && !window_gone()) {
        run_event_pass();
        // The space bar is looked at first; a screen pick request is asked about only when the bar
        // is up.
        if (key_down(KEY_SPACE) == 1) {
            if (options.space_picks_screen) pick_from_screen();
            else pick();
        } else if (screen_pick_requested()) {
            pick_from_screen();
        }
        if (update_colour_notations()) repaint_tool();
        // After the update, so that the read-outs copied are those of the texts now.
        const std::string readout = requested_copy();
        if (!readout.empty()) copy_readout(readout);
        // Gives the processor a rest and limits the loop to about 20 passes a second.
        sleep_ms(50);
    }
    close_main_window();
    // The remembered texts outlive the window, so they are dropped to let another run in the same
    // process rewrite its new read-outs.
    release_colour_texts();
    return 0;
}

}  // namespace hueprobe
