/*
 * Draws small pictures from formulas and saves them as PNG files. Each picture is a function that
 * gives the colour at one point of the unit square, so the same function serves every size. For
 * each icon and size, write_icons has render turn the function into RGBA bytes, top row first, and
 * hands them to write_png. The steps share no state beyond the pixel buffer.
 */
#include "icons.h"

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace icon_maker {
namespace {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // 0..1, not premultiplied
};

// A shape's colour at a point of the unit square (0..1 both ways, y down); a = 0 outside.
using Shader = Rgba (*)(double x, double y);

// Draws `shader` at side x side pixels with 8 x 8 samples a pixel, so edges are smooth.
std::vector<std::uint8_t> render(Shader shader, int side) {
    constexpr int S = 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < S; ++sy)
                for (int sx = 0; sx < S; ++sx) {
                    const Rgba c = shader((px + (sx + 0.5) / S) / side, (py + (sy + 0.5) / S) / side);
                    // Colours are summed weighted by alpha and divided by the alpha sum below, so
                    // clear samples don't darken an edge. With 16 of 64 samples opaque white, r
                    // and a are both 16: the colour stays 255 and alpha becomes 64.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * side + px) * 4];
            auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (S * S));
        }
    return pixels;
}

constexpr double PI = 3.14159265358979323846;

// Needs turn >= 0, since fmod keeps the sign and a negative h would pick the wrong case. For 0.5,
// h is 3 and f is 0, which gives cyan.
Rgba hue(double turn) {  // 0..1 around the wheel, red at the top, clockwise
    const double h = std::fmod(turn, 1.0) * 6;
    const double f = h - std::floor(h);
    switch (static_cast<int>(h)) {
        case 0: return {1, f, 0, 1};
        case 1: return {1 - f, 1, 0, 1};
        case 2: return {0, 1, f, 1};
        case 3: return {0, 1 - f, 1, 1};
        case 4: return {f, 0, 1, 1};
        default: return {1, 0, 1 - f, 1};
    }
}

// A hue ring with a dark rim around a blue swatch (hueprobe's frame colour).
Rgba hueprobe_icon(double x, double y) {
    const double dx = x - 0.5, dy = y - 0.5;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The tests run from the outside in, so each one relies on the larger radii having returned
    // already.
    if (d > 0.47) return {};
    if (d > 0.44) return {0.12, 0.13, 0.16, 1};
    // With y pointing down, atan2(dx, -dy) is 0 at the top and grows clockwise. Adding 1 keeps the
    // turn positive: the left half would otherwise give -0.5..0.
    if (d > 0.25) return hue(std::atan2(dx, -dy) / (2 * PI) + 1);
    if (d > 0.22) return {0.12, 0.13, 0.16, 1};
    return {0, 0, 1, 1};
}

// A picture in a frame: sky, sun and a green hill.
Rgba viewer_icon(double x, double y) {
    const double left = 0.06, right = 0.94, top = 0.16, bottom = 0.84, rim = 0.05;
    if (x < left || x > right || y < top || y > bottom) return {};
    if (x < left + rim || x > right - rim || y < top + rim || y > bottom - rim) return {0.12, 0.13, 0.16, 1};
    // As y grows downwards, the smallest value is the crest: 0.53 at x = 0.75, with the dip of
    // 0.71 at x = 0.3.
    const double hill = 0.62 + 0.09 * std::cos((x - 0.3) * 2 * PI / 0.9);
    if (y > hill) return {0.18, 0.55 - 0.2 * (y - hill) / 0.2, 0.2, 1};
    const double sx = x - 0.7, sy = y - 0.36;
    if (sx * sx + sy * sy < 0.09 * 0.09) return {1, 0.83, 0.2, 1};
    const double t = (y - top) / (bottom - top);
    return {0.35 + 0.4 * t, 0.6 + 0.3 * t, 0.95, 1};
}

bool write_png(const std::filesystem::path& path, const std::vector<std::uint8_t>& pixels, int side) {
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "make_resources: cannot write %s\n", path.string().c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports errors by jumping back here, which skips the drawing block but still reaches
    // the clean-up below.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < side; ++y)
            png_write_row(png, &pixels[static_cast<std::size_t>(y) * side * 4]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so the file is closed even after an error; it can also reveal a failed
    // write of buffered data.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "make_resources: cannot write %s\n", path.string().c_str());
    return ok;
}

}  // namespace

bool write_icons(const std::filesystem::path& base) {
    const std::filesystem::path folder = base / "icons";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_resources: cannot create %s\n", folder.string().c_str());
        return false;
    }
    struct Icon {
        const char* name;
        Shader shader;
    };
    const Icon icons[] = {{"hueprobe", hueprobe_icon}, {"diridodur-viewer", viewer_icon}};
    bool ok = true;
    for (const Icon& icon : icons)
        for (int side : {48, 128})
            ok = write_png(folder / (std::string(icon.name) + "-" + std::to_string(side) + ".png"),
                           render(icon.shader, side), side) && ok;
    return ok;
}

}  // namespace icon_maker
