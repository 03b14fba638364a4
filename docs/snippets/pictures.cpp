#include <diridodur/diridodur.h>

using namespace diridodur;

// A picture from a file and one made from pixels, both drawn on the surface.
void show_pictures() {
    set_load_position(0, 0);           // where in the canvas the next file goes
    load_picture_file("palette.bmp");  // the picture "palette", 161 x 42 pixels
    draw_picture("palette", 9, 9);

    // 64 x 32 pixels of our own at canvas columns 1..64, rows 101..132.
    for (std::int32_t x = 1; x <= 64; ++x)
        for (std::int32_t y = 1; y <= 32; ++y) set_canvas_pixel(x, 100 + y, make_color(x * 4, y * 8, 160));
    register_picture("ramp", 0, 100, 64, 132);
    draw_picture("ramp", 9, 69);

    move_text_to(90, 80);
    write_line("ramp: " + int_to_text(picture_info("ramp", "SIZEX") + 1) + " x " +
               int_to_text(picture_info("ramp", "SIZEY") + 1));
}
