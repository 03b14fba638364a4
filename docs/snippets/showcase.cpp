#include <diridodur/diridodur.h>

using namespace diridodur;

// One object of every kind. The skin and the icon's picture are loaded first: objects
// that show pictures take their size from them.
void create_showcase() {
    load_skin("Slate");
    load_picture_file("palette.bmp");  // becomes the picture "palette"
    create_object("title", "label", "A label", "", "", "", 10, 10, 0, 0);
    create_object("note", "comment", "A comment", "", "", "", 120, 10, 0, 0);
    create_object("name", "textbox", "Ada", "", "", "", 10, 40, 220, 0);
    create_object("done", "progressbar", "60", "", "", "", 10, 76, 220, 0);
    create_object("large_tick", "checkboxl", "3", "", "", "", 10, 110, 0, 0);
    create_object("small_tick", "checkbox", "1", "", "", "", 40, 113, 0, 0);
    create_object("play", "buttonl", "1", "", "", "", 64, 107, 0, 0);
    create_object("stop", "button", "3", "", "", "", 154, 110, 0, 0);
    create_object("ok", "buttonc", "OK", "", "", "", 10, 146, 0, 0);
    create_object("colours", "icon", "Palette,palette", "", "", "", 150, 146, 0, 0);
    create_object("panel", "window", "Window", "", "", "", 280, 10, 430, 200);
    create_object("hot_spot", "layer", "1", "panel", "", "", 290, 50, 420, 180);
    create_object("settings", "data", "volume 7", "", "", "", 0, 0, 0, 0);
    draw_all_objects();
}
