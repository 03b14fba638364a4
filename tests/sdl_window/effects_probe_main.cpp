// A program on the SDL display for the effects window test. It shows a grey 240 x 180
// window at (0, 0), then goes through the buffered effects one at a time. After each
// step it prints "phase <name>" and blocks reading a line from standard input: no
// wait for window input happens then, so the screen shows exactly what the step
// itself put there.
//   ready              grey window
//   offscreen-drawn    a red block drawn into an open off-screen buffer (not shown yet)
//   offscreen-ended    the buffer transferred: the red block at (11, 11) .. (60, 60)
//   tiled              blue 20 x 20 tiles over the whole surface from (2, 2)
//   dissolved          everything but column 0 and row 0 black

#include <cstdio>
#include <cstdlib>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/sdl/sdl_backend.h"

namespace {

using namespace diridodur;

void step(const char* name) {
    std::printf("%s\n", name);
    char line[64];
    if (!std::fgets(line, sizeof line, stdin)) std::exit(5);
}

void solid_picture(const std::string& name, std::int32_t x0, std::int32_t w, std::int32_t h, Color c) {
    for (std::int32_t x = 1; x <= w; ++x)
        for (std::int32_t y = 1; y <= h; ++y) set_canvas_pixel(x0 + x, y, c);
    register_picture(name, x0, 0, x0 + w, h);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    if (!diridodur::platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!open_main_window("effects probe", 240, 180, 0)) {
        std::fprintf(stderr, "sdl_effects_probe: could not open the window\n");
        return 3;
    }
    solid_picture("red", 0, 50, 50, make_color(255, 0, 0));
    solid_picture("blue", 100, 20, 20, make_color(0, 0, 255));
    clear_to_color(make_color(128, 128, 128));
    diridodur::sleep_ms(0);  // presents the grey window
    step("ready");
    begin_offscreen();
    draw_picture_offscreen("red", 10, 10);
    step("phase offscreen-drawn");
    end_offscreen();
    step("phase offscreen-ended");
    tile_picture_buffered("blue");
    step("phase tiled");
    dissolve("SCREEN", 100);
    step("phase dissolved");
    close_main_window();
    return 0;
}
