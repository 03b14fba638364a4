// A small program for the file-name test on the SDL backend: opens a window, lets the
// user choose a picture in the desktop's file chooser and loads it by its extension.
// It prints the chosen path as the library holds it (hexadecimal bytes, so the test
// sees the code page and not the terminal's idea of it), whether the picture was
// registered under that name, and whether its pixels equal those of the same file
// loaded under a plain name given on the command line.
// Usage: sdl_chooser_probe <reference picture file>

#include <cstdio>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/pictures/picture_path_internal.h"  // the name the loader gives a picture
#include "diridodur/platform/system/file_dialog.h"  // the chooser's own answers
#include "diridodur/platform/display/sdl/sdl_backend.h"
#include "diridodur/platform/window/window.h"  // windows and their pixels

namespace {

using namespace diridodur;

std::string hex(const std::string& bytes) {
    std::string out;
    char b[3];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

// The pixels of the entry a lookup of `name` finds, row after row.
std::string entry_pixels(const std::string& name) {
    if (find_picture(name) == 0) return "";
    const PictureRect r = current_picture_rect();
    std::string out;
    for (std::int32_t y = r.y1; y <= r.y2; ++y)
        for (std::int32_t x = r.x1; x <= r.x2; ++x) out += std::to_string(get_canvas_pixel(x, y)) + ",";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sdl_chooser_probe <reference picture file>\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    if (!diridodur::platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!open_main_window("chooser probe", 200, 100, 0)) return 3;
    diridodur::sleep_ms(0);

    char buffer[1024] = {};
    std::uint32_t chooser_error = 0;
    if (!diridodur::platform::open_file_chooser(main_window_handle(), "Choose a picture", buffer, sizeof buffer, chooser_error)) {
        std::printf("nothing chosen, error %u\n", chooser_error);
        return 0;
    }
    const std::string path = buffer;
    std::printf("chosen %s\n", hex(path).c_str());
    set_load_position(0, 0);
    load_picture_file(path);
    const std::string name = split_picture_path(path).base;
    const std::string chosen = entry_pixels(name);
    std::printf("registered %s\n", chosen.empty() ? "no" : "yes");

    set_load_position(0, 400);
    load_picture_file(argv[1]);
    const std::string reference = entry_pixels(split_picture_path(argv[1]).base);
    std::printf("pixels match %s\n", !chosen.empty() && chosen == reference ? "yes" : "no");
    close_main_window();
    return 0;
}
