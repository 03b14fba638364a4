#include "view.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "zoom.h"

namespace viewer {
namespace {

using namespace diridodur;

struct ViewState {
    std::int32_t load_x = 0, load_y = 0;
    std::int32_t area_x = 0, area_y = 0, area_w = 1, area_h = 1;
    bool shown = false;
    bool fit = true;       // the whole picture fitted into the area; otherwise at `percent`
    double percent = 100;  // of the picture's own size
    // The shown picture's pixel at the area's top-left, along a side the area does not
    // hold whole.
    std::int32_t view_x = 0, view_y = 0;
    std::int32_t file_w = 0, file_h = 0;     // the picture's own size (upright, as the file has it)
    std::int32_t stored_w = 0, stored_h = 0; // as the store holds it
    // Read fitted (JPEG, PNG, BMP): held reduced when the file is larger than asked.
    bool fitted = false;
    // A fitted picture is first held fitted to the area, which is all that showing it
    // needs and makes walking a folder fast; the store takes it at the canvas room's
    // size only when tiling, an effect or a turn needs its pixels.
    bool area_sized = false;
    std::int32_t edits = 0, effects = 0;
    std::int32_t turns = 0;  // quarter turns clockwise, 0 to 3
    // The file's own pixels turned as shown, for zooms past the held size; decoded on
    // a thread of its own from the first such zoom, as `full_turns` turned.
    PicturePixels full;
    DecodeJob full_decoding;
    std::int32_t full_turns = 0;
    bool full_failed = false;  // the file could not be decoded whole: the store's pixels do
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

std::int32_t room_w() { return CANVAS_WIDTH - vs.load_x; }
std::int32_t room_h() { return CANVAS_HEIGHT - vs.load_y; }

void take_stored_size() {
    find_picture(PICTURE);
    const PictureRect r = current_picture_rect();
    vs.stored_w = std::max(0, r.x2 - r.x1 + 1);
    vs.stored_h = std::max(0, r.y2 - r.y1 + 1);
}

// The picture's own size as shown (turned): the file's for a fitted picture, the held
// one for a picture the library reads at its own size.
std::int32_t own_w() {
    if (!vs.fitted) return vs.stored_w;
    return vs.turns % 2 ? vs.file_h : vs.file_w;
}
std::int32_t own_h() {
    if (!vs.fitted) return vs.stored_h;
    return vs.turns % 2 ? vs.file_w : vs.file_h;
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

// Whether the fitted load held less than the canvas room would take.
bool held_below_room() { return vs.stored_w < fit_size(vs.file_w, vs.file_h, room_w(), room_h()).width; }

// The turn `quarters` clockwise as an orientation of orient_colours.
std::int32_t orientation_of(std::int32_t quarters) {
    constexpr std::int32_t BY_QUARTERS[] = {1, 6, 3, 8};
    return BY_QUARTERS[((quarters % 4) + 4) % 4];
}

// `p` turned `quarters` clockwise; false (and `p` as it was) without the memory.
bool turn_pixels(PicturePixels& p, std::int32_t quarters) {
    const std::int32_t o = orientation_of(quarters);
    if (o == 1) return true;
    PicturePixels t;
    try {
        t.pixels.resize(p.pixels.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    t.width = orientation_swaps_sides(o) ? p.height : p.width;
    t.height = orientation_swaps_sides(o) ? p.width : p.height;
    orient_colours(p.pixels.data(), p.width, p.height, static_cast<std::size_t>(p.width), o, t.pixels.data(),
                   static_cast<std::size_t>(t.width));
    p = std::move(t);
    return true;
}

// The file's own pixels as shown, when the colours are the file's; nullptr otherwise,
// when they cannot be had, or while they are decoding. The first ask starts that, and
// the viewer does not wait for it: a 12-megapixel photo takes longer than a zoom step
// may (full_pixels_arrived takes them).
const PicturePixels* full_pixels() {
    if (!vs.fitted || vs.effects > 0 || vs.full_failed) return nullptr;
    if (vs.full.pixels.empty()) {
        if (decoding_state(vs.full_decoding) == Decoding::none) {
            start_decoding(vs.full_decoding, [path = vs.path](DecodedPicture& out) {
                out.path = path;
                return decode_picture_full(path, out.pixels);
            });
        }
        return nullptr;
    }
    if (vs.full_turns != vs.turns) {
        if (!turn_pixels(vs.full, vs.turns - vs.full_turns)) return nullptr;
        vs.full_turns = vs.turns;
    }
    return &vs.full;
}

void forget_full_pixels() {
    drop_decoding(vs.full_decoding);
    vs.full = PicturePixels{};
    vs.full_turns = 0;
    vs.full_failed = false;
}

// The shown size at the zoom asked for, at least a pixel.
PictureSize zoomed_size() {
    if (vs.fit) return fit_size(own_w(), own_h(), vs.area_w, vs.area_h);
    const double f = vs.percent / 100;
    return {std::max(1, static_cast<std::int32_t>(std::lround(own_w() * f))),
            std::max(1, static_cast<std::int32_t>(std::lround(own_h() * f)))};
}

// The pan position kept inside what the picture covers.
void clamp_view() {
    const PictureSize s = zoomed_size();
    vs.view_x = std::clamp(vs.view_x, 0, std::max(0, s.width - vs.area_w));
    vs.view_y = std::clamp(vs.view_y, 0, std::max(0, s.height - vs.area_h));
}

// The picture is held in the store and known by its size; what is shown starts afresh.
void opened() {
    vs.shown = true;
    vs.effect = "as loaded";
    vs.edits = vs.effects = vs.turns = 0;
    vs.view_x = vs.view_y = 0;
}

// A picture at the store's load position: the entry whose drawn area is exactly the
// w x h block written there.
void register_block(const Color* pixels, std::int32_t w, std::int32_t h) {
    write_canvas_block(vs.load_x + 1, vs.load_y + 1, w, h, pixels);
    register_picture(PICTURE, vs.load_x, vs.load_y, vs.load_x + w, vs.load_y + h);
    take_stored_size();
}

}  // namespace

void start_view(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h) {
    vs = ViewState{};
    vs.load_x = 0;
    vs.load_y = load_position_y();
    set_view_area(area_x, area_y, area_w, area_h);
}

void set_view_area(std::int32_t area_x, std::int32_t area_y, std::int32_t area_w, std::int32_t area_h) {
    const bool grown = area_w > vs.area_w || area_h > vs.area_h;
    vs.area_x = area_x;
    vs.area_y = area_y;
    vs.area_w = std::max(1, area_w);
    vs.area_h = std::max(1, area_h);
    if (vs.shown && vs.area_sized && grown && vs.edits == 0) {
        delete_picture(PICTURE);
        set_load_position(vs.load_x, vs.load_y);
        if (!load_fitted(vs.area_w, vs.area_h)) {
            vs.shown = false;
            vs.message = "Could not load " + vs.file;
        }
        vs.area_sized = vs.shown && held_below_room();
    }
    clamp_view();
}

bool open_picture(const std::filesystem::path& path) {
    // delete_picture of a name the store does not hold would blacken another picture.
    if (vs.shown && find_picture(PICTURE) != 0) delete_picture(PICTURE);
    vs.shown = false;
    vs.path = path;
    vs.file = path_printable_text(path.filename());
    forget_full_pixels();
    set_load_position(vs.load_x, vs.load_y);
    vs.fitted = is_fitted_type(path);
    vs.area_sized = false;
    bool loaded = false;
    if (vs.fitted) {
        loaded = load_fitted(vs.area_w, vs.area_h);
        // Less than the canvas room would hold: the room's size is loaded when needed.
        vs.area_sized = loaded && held_below_room();
    } else {
        loaded = load_by_library(path);
    }
    if (!loaded) {
        vs.message = "Could not load " + vs.file;
        return false;
    }
    // The zoom stays from picture to picture; a zoomed one starts at its centre.
    opened();
    const PictureSize s = zoomed_size();
    vs.view_x = (s.width - vs.area_w) / 2;
    vs.view_y = (s.height - vs.area_h) / 2;
    clamp_view();
    return true;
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
    delete_picture(PICTURE);
    set_load_position(vs.load_x, vs.load_y);
    const bool loaded = vs.fitted ? (vs.area_sized ? load_fitted(vs.area_w, vs.area_h) : load_fitted(room_w(), room_h()))
                                  : load_by_library(vs.path);
    vs.edits = vs.effects = vs.turns = 0;
    clamp_view();
    if (!loaded) {
        vs.shown = false;
        vs.message = "Could not load " + vs.file;
    }
    return loaded;
}

bool have_picture() { return vs.shown; }

const std::filesystem::path& picture_path() { return vs.path; }

bool fitted_view() { return vs.fit; }

void fit_view() {
    vs.fit = true;
    clamp_view();
}

void zoom_to_percent(double percent, std::int32_t x, std::int32_t y) {
    if (!vs.shown) return;
    const ShownRect before = shown_rect();
    // The point zoomed at, from the area's top-left: the middle of the pixel at (x, y),
    // whose picture pixel stays under it, or, outside the area, the area's centre,
    // where the picture's centre stays.
    const bool inside = x >= vs.area_x && x < vs.area_x + vs.area_w && y >= vs.area_y && y < vs.area_y + vs.area_h;
    const double half = inside ? 0.5 : 0.0;
    const double ax = inside ? x - vs.area_x + half : vs.area_w / 2.0, ay = inside ? y - vs.area_y + half : vs.area_h / 2.0;
    // Where that point lies in the picture, in parts of its width and height.
    const double fx = before.w > 0 ? (vs.area_x + ax - before.x) / before.w : 0.5;
    const double fy = before.h > 0 ? (vs.area_y + ay - before.y) / before.h : 0.5;
    const bool from_whole = vs.fit;
    vs.fit = false;
    vs.percent = percent;
    const PictureSize s = zoomed_size();
    vs.view_x = static_cast<std::int32_t>(std::floor(fx * s.width - ax + half));
    vs.view_y = static_cast<std::int32_t>(std::floor(fy * s.height - ay + half));
    if (from_whole && !inside) {
        // From the whole picture it starts with its middle in the area's middle.
        vs.view_x = (s.width - vs.area_w) / 2;
        vs.view_y = (s.height - vs.area_h) / 2;
    }
    clamp_view();
}

bool zoom_by_steps(std::int32_t steps, std::int32_t x, std::int32_t y) {
    if (!vs.shown) return false;
    const double now = shown_percent();
    const double next = zoom_level_from(now, steps);
    if (next == now && !vs.fit) return false;
    zoom_to_percent(next, x, y);
    return true;
}

double shown_percent() {
    if (!vs.shown || own_w() < 1) return 100;
    return vs.fit ? 100.0 * zoomed_size().width / own_w() : vs.percent;
}

bool pan_by(std::int32_t dx, std::int32_t dy) {
    if (!vs.shown || vs.fit) return false;
    const std::int32_t x = vs.view_x, y = vs.view_y;
    vs.view_x += dx;
    vs.view_y += dy;
    clamp_view();
    return x != vs.view_x || y != vs.view_y;
}

bool full_pixels_coming() {
    if (decoding_state(vs.full_decoding) != Decoding::none) return true;
    return vs.shown && vs.fitted && vs.effects == 0 && !vs.full_failed && vs.full.pixels.empty() &&
           shown_rect().w > vs.stored_w;
}

bool full_pixels_arrived() {
    const Decoding d = decoding_state(vs.full_decoding);
    if (d == Decoding::none && full_pixels_coming())
        full_pixels();  // its start was refused while other threads decoded: asked again
    if (d == Decoding::none || d == Decoding::running) return false;
    if (d == Decoding::ready) {
        vs.full = std::move(decoded_picture(vs.full_decoding)->pixels);
        vs.full_turns = 0;
    } else {
        vs.full_failed = true;
    }
    drop_decoding(vs.full_decoding);
    return d == Decoding::ready && vs.shown && shown_rect().w > vs.stored_w;
}

ShownRect shown_rect() {
    if (!vs.shown) return {};
    const PictureSize s = zoomed_size();
    // Centred along a side the area holds whole, panned along one it does not.
    const std::int32_t x = s.width <= vs.area_w ? vs.area_x + (vs.area_w - s.width) / 2 : vs.area_x - vs.view_x;
    const std::int32_t y = s.height <= vs.area_h ? vs.area_y + (vs.area_h - s.height) / 2 : vs.area_y - vs.view_y;
    return {x, y, s.width, s.height};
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
        // More pixels than the store holds: the file's own, while they are its colours.
        const PicturePixels* full = r.w > vs.stored_w ? full_pixels() : nullptr;
        if (full)
            draw_colours_scaled(full->pixels.data(), full->width, full->height, static_cast<std::size_t>(full->width),
                                r.x, r.y, r.w, r.h);
        else
            draw_picture_scaled(PICTURE, r.x, r.y, r.w, r.h);
    }
    if (keyed) set_transparent_color(key);
}

bool turn_picture(std::int32_t quarters) {
    if (!vs.shown || find_picture(PICTURE) == 0) return false;
    PicturePixels p;
    p.width = vs.stored_w;
    p.height = vs.stored_h;
    try {
        p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!read_canvas_block(vs.load_x + 1, vs.load_y + 1, p.width, p.height, p.pixels.data()) ||
        !turn_pixels(p, quarters))
        return false;
    // Standing up, a wide picture held at the room's width may be taller than the room.
    const PictureSize fit = fit_size(p.width, p.height, room_w(), room_h());
    if (fit.width != p.width || fit.height != p.height) {
        PicturePixels r;
        r.width = fit.width;
        r.height = fit.height;
        r.pixels.resize(static_cast<std::size_t>(fit.width) * static_cast<std::size_t>(fit.height));
        resample_colours(p.pixels.data(), p.width, p.height, static_cast<std::size_t>(p.width), fit.width, fit.height,
                         0, 0, fit.width, fit.height, r.pixels.data(), static_cast<std::size_t>(fit.width));
        p = std::move(r);
    }
    delete_picture(PICTURE);
    register_block(p.pixels.data(), p.width, p.height);
    vs.turns = ((vs.turns + quarters) % 4 + 4) % 4;
    clamp_view();
    return true;
}

void turn_undone(std::int32_t quarters) {
    take_stored_size();
    vs.turns = ((vs.turns - quarters) % 4 + 4) % 4;
    clamp_view();
}

std::int32_t picture_turns() { return vs.turns; }

std::int32_t edits() { return vs.edits; }
void set_edits(std::int32_t n) { vs.edits = std::max(0, n); }
void count_effect(std::int32_t n) { vs.effects = std::max(0, vs.effects + n); }

SaveSize save_size() {
    if (!vs.shown) return {};
    // A file only the library reads is held at its own size.
    if (vs.effects == 0 && vs.fitted) return {own_w(), own_h()};
    return {vs.stored_w, vs.stored_h};
}

bool save_picture_as(const std::filesystem::path& target) {
    if (!vs.shown) return false;
    if (vs.effects == 0 && vs.fitted) {
        // The file's every pixel, decoded again and turned as shown, whatever size it is
        // held at.
        PicturePixels p;
        return decode_picture_full(vs.path, p) && turn_pixels(p, vs.turns) &&
               save_bmp_pixels(p.width, p.height, p.pixels.data(), target);
    }
    return save_bmp_picture(PICTURE, target);
}

PictureSize decode_ahead_size() { return {std::min(vs.area_w, room_w()), std::min(vs.area_h, room_h())}; }

bool decode_fitted(const std::filesystem::path& path, PictureSize box, DecodedPicture& out) {
    out = DecodedPicture{};
    PicturePixels full;
    if (!decode_picture_full(path, full)) return false;
    const PictureSize s = fit_size(full.width, full.height, box.width, box.height);
    if (s.width < 1) return false;
    out.path = path;
    out.file_w = full.width;
    out.file_h = full.height;
    out.pixels.width = s.width;
    out.pixels.height = s.height;
    out.pixels.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    resample_colours(full.pixels.data(), full.width, full.height, static_cast<std::size_t>(full.width), s.width,
                     s.height, 0, 0, s.width, s.height, out.pixels.pixels.data(), static_cast<std::size_t>(s.width));
    return true;
}

void open_decoded(DecodedPicture& decoded) {
    if (vs.shown && find_picture(PICTURE) != 0) delete_picture(PICTURE);
    forget_full_pixels();
    vs.path = decoded.path;
    vs.file = path_printable_text(decoded.path.filename());
    vs.fitted = true;
    vs.file_w = decoded.file_w;
    vs.file_h = decoded.file_h;
    register_block(decoded.pixels.pixels.data(), decoded.pixels.width, decoded.pixels.height);
    vs.area_sized = held_below_room();
    opened();
    clamp_view();
    decoded = DecodedPicture{};
}

void set_last_effect(const std::string& caption) { vs.effect = caption; }

std::string status_text() {
    if (!vs.shown) return vs.message;
    // The scale is of the picture's own width, whatever size the store holds it at.
    const auto percent = static_cast<std::int32_t>(std::lround(shown_percent()));
    return vs.file + "   " + int_to_text(own_w()) + " x " + int_to_text(own_h()) + "  " + int_to_text(percent) +
           " %   " + vs.effect;
}

}  // namespace viewer
