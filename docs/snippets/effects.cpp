#include <diridodur/diridodur.h>

using namespace diridodur;

// Copies of the picture "palette", each changed by effects, in the canvas below it.
void make_effect_copies() {
    copy_picture("palette", "mirrored", 0, 50);
    flip_picture("mirrored", "HORIZONTALY");
    copy_picture("palette", "upside_down", 0, 100);
    flip_picture("upside_down", "VERTICALY");
    copy_picture("palette", "negative", 0, 150);
    flip_picture("negative", "COLOR");
    copy_picture("palette", "less_red", 0, 200);
    adjust_channels("less_red", "RED", 30);
    copy_picture("palette", "smoothed", 0, 250);
    for (int pass = 0; pass < 4; ++pass) smooth("smoothed");
    copy_picture("palette", "scanned", 0, 300);
    scan_lines("scanned", 1);
    replace_color("scanned", make_color(0, 0, 0), make_color(40, 60, 160));
    copy_picture("palette", "dissolved", 0, 350);
    dissolve("dissolved", 40);
}

// The picture and its copies, two to a row, composed out of sight in the off-screen
// buffer and shown in one step.
void show_effects() {
    const char* names[] = {"palette",  "mirrored", "upside_down", "negative",
                           "less_red", "smoothed", "scanned",     "dissolved"};
    begin_offscreen();
    for (int k = 0; k < 8; ++k) draw_picture_offscreen(names[k], 9 + k % 2 * 180, 19 + k / 2 * 64);
    end_offscreen();
}
