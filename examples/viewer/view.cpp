#include "view.h"

#include <diridodur/diridodur.h>

#include "diridodur/pictures/picture_store_internal.h"  // transparency_enabled: the skin's key is put back

namespace viewer {
namespace {

using namespace diridodur;

struct ViewState {
    std::int32_t load_x = 0, load_y = 0;
    bool shown = false;
    std::string file, size, effect;
    std::string message = "No picture: Open (O) chooses one";  // while none is shown
};
ViewState vs;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The file's own width and height: each reader keeps those of the last file it read.
std::string size_text(const std::string& path) {
    const std::string type = upper(path_part(path, "EXTENTION"));
    std::int32_t w = 0, h = 0;
    if (type == "IXO") {
        // "ALL" spans the size the last ixo file gave.
        w = picture_info("ALL", "X2");
        h = picture_info("ALL", "Y2");
    } else if (type == "JPG" || type == "JPEG") {
        w = jpeg_width();
        h = jpeg_height();
    } else {
        w = bmp_width();
        h = bmp_height();
    }
    return int_to_text(w) + " x " + int_to_text(h);
}

}  // namespace

void start_view() {
    vs = ViewState{};
    vs.load_x = 0;
    vs.load_y = load_position_y();
}

bool open_picture(const std::string& path) {
    // delete_picture of a name the store does not hold would blacken another picture.
    if (vs.shown && find_picture(PICTURE) != 0) delete_picture(PICTURE);
    vs.shown = false;
    set_load_position(vs.load_x, vs.load_y);
    const std::string file = path_part(path, "FILENAME+EXTENTION");
    if (!load_picture_file_as(path, PICTURE)) {
        vs.message = "Could not load " + file;
        return false;
    }
    vs.shown = true;
    vs.file = file;
    vs.size = size_text(path);
    vs.effect = "as loaded";
    return true;
}

bool have_picture() { return vs.shown; }

void show_picture(bool tiled) {
    const std::int32_t w = screen_width(), h = screen_height();
    const Color background = make_color(64, 64, 64);
    fill_rectangle(0, 0, w, h, background, background);
    if (!vs.shown) return;
    // The skin's colour key is a colour like any other in a photograph.
    const bool keyed = transparency_enabled();
    const Color key = transparent_color();
    transparency_off();
    if (tiled) tile_picture_buffered(PICTURE);
    else draw_picture_centered_buffered(PICTURE);
    if (keyed) set_transparent_color(key);
}

void set_last_effect(const std::string& caption) { vs.effect = caption; }

std::string status_text() { return vs.shown ? vs.file + "   " + vs.size + "   " + vs.effect : vs.message; }

}  // namespace viewer
