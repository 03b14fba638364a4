#include "view.h"

#include <algorithm>

#include <diridodur/diridodur.h>


namespace viewer {
namespace {

using namespace diridodur;

struct ViewState {
    std::int32_t load_x = 0, load_y = 0;
    std::int32_t area_x = 0, area_y = 0, area_w = 1, area_h = 1;
    bool shown = false;
    bool actual = false;
    std::int32_t pan_x = 0, pan_y = 0;       // the picture pixel at the area's top-left, at actual size
    std::int32_t file_w = 0, file_h = 0;     // the picture's own size (upright)
    std::int32_t stored_w = 0, stored_h = 0; // as the store holds it
    // Read fitted (JPEG, PNG, BMP): held reduced when the file is larger than asked.
    bool fitted = false;
    // A fitted picture is first held fitted to the area, which is all that showing it
    // needs and makes walking a folder fast; the store takes it at the canvas room's
    // size only when actual size, tiling or an effect needs its pixels.
    bool area_sized = false;
    std::int32_t edits = 0;
    std::filesystem::path path;
    std::string file, effect;
    std::string message = "No picture: Open (O) chooses one";  // while none is shown
};
ViewState vs;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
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

bool is_fitted_type(const std::filesystem::path& path) {
    const std::string ext = upper(path_printable_text(path.extension()));
    return ext == ".JPG" || ext == ".JPEG" || ext == ".PNG" || ext == ".BMP";
}

// The library's own loader, for the types only it reads (ixo); it takes the name in
// its code page.
bool load_by_library(const std::filesystem::path& path) {
    std::string text;
    if (!path_library_text(path, text)) {
        message_box("Viewer",
                    "The file name " + path_printable_text(path.filename()) +
                        " cannot be used: this kind of picture needs a name in the Windows-1252 character set.",
                    "OK", "!", "APPLICATION");
        return false;
    }
    if (!load_picture_file_as(text, PICTURE)) return false;
    vs.file_w = ixo_horizontal_size();
    vs.file_h = ixo_vertical_size();
    take_stored_size();
    return true;
}

// Loads the shown file fitted into max_w x max_h; false when it could not be read.
bool load_fitted(std::int32_t max_w, std::int32_t max_h) {
    const FittedLoad f = load_picture_fitted(vs.path, PICTURE, max_w, max_h);
    if (!f.loaded) return false;
    vs.file_w = f.file_width;
    vs.file_h = f.file_height;
    take_stored_size();
    return true;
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

bool open_picture(const std::filesystem::path& path) {
    // delete_picture of a name the store does not hold would blacken another picture.
    if (vs.shown && find_picture(PICTURE) != 0) delete_picture(PICTURE);
    vs.shown = false;
    vs.path = path;
    vs.file = path_printable_text(path.filename());
    vs.edits = 0;
    set_load_position(vs.load_x, vs.load_y);
    vs.fitted = is_fitted_type(path);
    vs.area_sized = false;
    bool loaded = false;
    if (vs.fitted) {
        loaded = load_fitted(vs.area_w, vs.area_h);
        // Less than the canvas room would hold: the room's size is loaded when needed.
        vs.area_sized = loaded && vs.stored_w < fit_size(vs.file_w, vs.file_h, room_w(), room_h()).width;
    } else {
        loaded = load_by_library(path);
    }
    if (!loaded) {
        vs.message = "Could not load " + vs.file;
        return false;
    }
    vs.shown = true;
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
    if (!load_fitted(room_w(), room_h())) {
        // The file changed or went since it was opened: what it is now is said, and
        // nothing is shown.
        vs.shown = false;
        vs.message = "Could not load " + vs.file;
        return false;
    }
    return true;
}

bool reload_picture() {
    if (!vs.shown) return false;
    const bool was_area_sized = vs.area_sized;
    const std::int32_t w = vs.stored_w, h = vs.stored_h;
    delete_picture(PICTURE);
    set_load_position(vs.load_x, vs.load_y);
    const bool loaded = vs.fitted ? load_fitted(w, h) : load_by_library(vs.path);
    vs.area_sized = was_area_sized;
    vs.edits = 0;
    if (!loaded) {
        vs.shown = false;
        vs.message = "Could not load " + vs.file;
    }
    return loaded;
}

bool have_picture() { return vs.shown; }

const std::filesystem::path& picture_path() { return vs.path; }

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

std::int32_t edits() { return vs.edits; }
void set_edits(std::int32_t n) { vs.edits = std::max(0, n); }

SaveSize save_size() {
    if (!vs.shown) return {};
    // A file only the library reads is held at its own size.
    if (vs.edits == 0 && vs.fitted) return {vs.file_w, vs.file_h};
    return {vs.stored_w, vs.stored_h};
}

bool save_picture_as(const std::filesystem::path& target) {
    if (!vs.shown) return false;
    if (vs.edits == 0 && vs.fitted) {
        // Unedited: the file's every pixel, decoded again, whatever size it is held at.
        PicturePixels p;
        return decode_picture_full(vs.path, p) && save_bmp_pixels(p.width, p.height, p.pixels.data(), target);
    }
    return save_bmp_picture(PICTURE, target);
}

void set_last_effect(const std::string& caption) { vs.effect = caption; }

std::string status_text() {
    if (!vs.shown) return vs.message;
    const ShownRect r = shown_rect();
    // The scale is of the file's own width, whatever size the store holds it at.
    const std::int64_t full = vs.fitted ? vs.file_w : vs.stored_w;
    const std::int64_t percent = full > 0 ? (std::int64_t{r.w} * 200 + full) / (2 * full) : 100;
    return vs.file + "   " + int_to_text(vs.file_w) + " x " + int_to_text(vs.file_h) + "  " +
           int_to_text(static_cast<std::int32_t>(percent)) + " %   " + vs.effect;
}

}  // namespace viewer
