#include "view.h"

#include <algorithm>

#include <diridodur/diridodur.h>

#include "diridodur/pictures/picture_store_internal.h"  // transparency_enabled: the skin's key is put back

namespace viewer {
namespace {

using namespace diridodur;

struct ViewState {
    std::int32_t load_x = 0, load_y = 0;
    std::int32_t area_x = 0, area_y = 0, area_w = 1, area_h = 1;
    bool shown = false;
    bool actual = false;
    std::int32_t pan_x = 0, pan_y = 0;       // the picture pixel at the area's top-left, at actual size
    std::int32_t file_w = 0, file_h = 0;     // the picture's own size
    std::int32_t stored_w = 0, stored_h = 0; // as the store holds it
    // What the stored width is 100 % of: the file's width for a photo the store holds
    // reduced; the stored width itself for the readers that store at the file's scale
    // (a BMP shows one column less than its file has).
    std::int32_t full_w = 0;
    // A photo is first held fitted to the area, which is all that showing it needs and
    // makes walking a folder fast; the store takes it at the canvas room's size only
    // when actual size, tiling, an effect or saving needs its pixels.
    bool area_sized = false;
    std::string path, file, effect;
    std::string message = "No picture: Open (O) chooses one";  // while none is shown
};
ViewState vs;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The file's own width and height: each reader keeps those of the last file it read.
void take_file_size(const std::string& type) {
    if (type == "IXO") {
        vs.file_w = ixo_horizontal_size();
        vs.file_h = ixo_vertical_size();
    } else if (type == "BMP" || type == "RLE") {
        vs.file_w = bmp_width();
        vs.file_h = bmp_height();
    } else {  // PNG: the picture is the whole image, unless the canvas clipped it
        vs.file_w = vs.stored_w;
        vs.file_h = vs.stored_h;
    }
}

// The part of the pan range a picture of size `size` has in an area of `area`.
std::int32_t clamp_pan(std::int32_t pan, std::int32_t size, std::int32_t area) {
    return std::clamp(pan, 0, std::max(0, size - area));
}

std::int32_t room_w() { return CANVAS_WIDTH - vs.load_x; }
std::int32_t room_h() { return CANVAS_HEIGHT - vs.load_y; }

void take_stored_size() {
    find_picture(PICTURE);
    const PictureRect r = current_picture_rect();
    vs.stored_w = std::max(0, r.x2 - r.x1 + 1);
    vs.stored_h = std::max(0, r.y2 - r.y1 + 1);
}

}  // namespace

void start_view(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h) {
    vs = ViewState{};
    vs.load_x = 0;
    vs.load_y = load_position_y();
    vs.area_x = area_x;
    vs.area_y = area_y;
    vs.area_w = std::max(1, area_w);
    vs.area_h = std::max(1, area_h);
}

bool open_picture(const std::string& path) {
    // delete_picture of a name the store does not hold would blacken another picture.
    if (vs.shown && find_picture(PICTURE) != 0) delete_picture(PICTURE);
    vs.shown = false;
    set_load_position(vs.load_x, vs.load_y);
    const std::string file = path_part(path, "FILENAME+EXTENTION");
    const std::string type = upper(path_part(path, "EXTENTION"));
    bool loaded = false;
    vs.area_sized = false;
    if (type == "JPG" || type == "JPEG") {
        const FittedLoad f = load_jpeg_fitted(path, PICTURE, vs.area_w, vs.area_h);
        loaded = f.loaded;
        vs.file_w = f.file_width;
        vs.file_h = f.file_height;
        // Less than the canvas room would hold: the room's size is loaded when needed.
        vs.area_sized = loaded && f.width < fit_size(f.file_width, f.file_height, room_w(), room_h()).width;
    } else {
        loaded = load_picture_file_as(path, PICTURE);
    }
    if (!loaded) {
        vs.message = "Could not load " + file;
        return false;
    }
    take_stored_size();
    const bool photo = type == "JPG" || type == "JPEG";
    if (!photo) take_file_size(type);
    vs.full_w = photo ? vs.file_w : vs.stored_w;
    vs.shown = true;
    vs.path = path;
    vs.file = file;
    vs.effect = "as loaded";
    vs.pan_x = vs.pan_y = 0;
    // Actual size stays on from picture to picture, and shows the held pixels.
    return !vs.actual || hold_full_picture();
}

bool hold_full_picture() {
    if (!vs.shown || !vs.area_sized) return vs.shown;
    delete_picture(PICTURE);
    set_load_position(vs.load_x, vs.load_y);
    vs.area_sized = false;
    if (!load_jpeg_fitted(vs.path, PICTURE, room_w(), room_h()).loaded) {
        // The file changed or went since it was opened: what it is now is said, and
        // nothing is shown.
        vs.shown = false;
        vs.message = "Could not load " + vs.file;
        return false;
    }
    take_stored_size();
    return true;
}

bool have_picture() { return vs.shown; }

const std::string& picture_path() { return vs.path; }

bool actual_size() { return vs.actual; }

void set_actual_size(bool on) {
    if (on && !hold_full_picture()) return;
    if (on && !vs.actual) {
        // Actual size starts with the centre of the picture in the centre of the area.
        vs.pan_x = clamp_pan((vs.stored_w - vs.area_w) / 2, vs.stored_w, vs.area_w);
        vs.pan_y = clamp_pan((vs.stored_h - vs.area_h) / 2, vs.stored_h, vs.area_h);
    }
    vs.actual = on;
}

bool pan_by(std::int32_t dx, std::int32_t dy) {
    if (!vs.shown || !vs.actual) return false;
    const std::int32_t x = clamp_pan(vs.pan_x + dx, vs.stored_w, vs.area_w);
    const std::int32_t y = clamp_pan(vs.pan_y + dy, vs.stored_h, vs.area_h);
    const bool moved = x != vs.pan_x || y != vs.pan_y;
    vs.pan_x = x;
    vs.pan_y = y;
    return moved;
}

ShownRect shown_rect() {
    if (!vs.shown) return {};
    if (vs.actual) {
        // Centred along a side the area holds whole, panned along one it does not.
        const std::int32_t x = vs.stored_w <= vs.area_w ? vs.area_x + (vs.area_w - vs.stored_w) / 2 : vs.area_x - vs.pan_x;
        const std::int32_t y = vs.stored_h <= vs.area_h ? vs.area_y + (vs.area_h - vs.stored_h) / 2 : vs.area_y - vs.pan_y;
        return {x, y, vs.stored_w, vs.stored_h};
    }
    const PictureSize s = fit_size(vs.stored_w, vs.stored_h, vs.area_w, vs.area_h);
    return {vs.area_x + (vs.area_w - s.width) / 2, vs.area_y + (vs.area_h - s.height) / 2, s.width, s.height};
}

void show_picture(bool tiled) {
    const std::int32_t w = screen_width(), h = screen_height();
    const Color background = make_color(64, 64, 64);
    fill_rectangle(0, 0, w, h, background, background);
    if (!vs.shown) return;
    // The skin's colour key is a colour like any other in a photograph.
    const bool keyed = transparency_enabled();
    const Color key = transparent_color();
    transparency_off();
    if (tiled && hold_full_picture()) {
        tile_picture_buffered(PICTURE);
    } else if (vs.shown) {
        const ShownRect r = shown_rect();
        draw_picture_scaled(PICTURE, r.x, r.y, r.w, r.h);
    }
    if (keyed) set_transparent_color(key);
}

void set_last_effect(const std::string& caption) { vs.effect = caption; }

std::string status_text() {
    if (!vs.shown) return vs.message;
    const ShownRect r = shown_rect();
    const std::int64_t full = vs.full_w;
    const std::int64_t percent = full > 0 ? (std::int64_t{r.w} * 200 + full) / (2 * full) : 100;
    return vs.file + "   " + int_to_text(vs.file_w) + " x " + int_to_text(vs.file_h) + "  " +
           int_to_text(static_cast<std::int32_t>(percent)) + " %   " + vs.effect;
}

}  // namespace viewer
