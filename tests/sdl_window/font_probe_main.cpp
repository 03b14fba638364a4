// A small program for the font-dialog test on the SDL backend: opens a window, then
// shows the font dialog `count` times. After each it prints the font record as
// "font <face>|<height>|<weight>|<italic>" and draws a sample text at (10, 100). At
// the end, given an expected description, it renders the sample itself with a font
// made from that description and prints "sample drawn in <face>: yes" when the
// window shows exactly those pixels (and "no" otherwise), and says whether the
// default font would have looked different.
// Usage: sdl_font_probe <count> [<face> <height> <weight> <italic>]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diridodur/diridodur.h"
#include "diridodur/graphics/text_internal.h"  // the description of the font the dialog chose
#include "diridodur/platform/display/sdl/sdl_backend.h"
#include "diridodur/platform/text/font.h"  // the chosen font rendered as the library renders it
#include "diridodur/platform/window/window.h"  // windows and their pixels

namespace {

using namespace diridodur;

constexpr const char* SAMPLE = "Hueprobe Aa 0123";
constexpr int SAMPLE_X = 10, SAMPLE_Y = 100;

void print_record() {
    const diridodur::platform::LogFont& lf = font_record();
    std::printf("font %s|%d|%d|%d\n", std::string(lf.face_name, strnlen(lf.face_name, sizeof lf.face_name)).c_str(),
                lf.height, lf.weight, lf.italic);
    std::fflush(stdout);
}

// The sample as `font` draws it, in the window's colours, at the sample's place.
diridodur::platform::Bitmap rendered(diridodur::platform::FontHandle font, const diridodur::platform::Bitmap& like) {
    diridodur::platform::Bitmap b = like;
    for (diridodur::platform::Color& c : b.pixels) c = 0;
    diridodur::platform::render_text(b, font, SAMPLE_X, SAMPLE_Y, SAMPLE, get_text_color(), false, 0);
    return b;
}

// Whether the window's pixels in the sample's box equal those of `font`'s rendering.
bool sample_matches(diridodur::platform::FontHandle font, const diridodur::platform::Bitmap& window) {
    const diridodur::platform::Bitmap expected = rendered(font, window);
    const diridodur::platform::TextExtent e = diridodur::platform::text_extent(font, SAMPLE);
    int ink = 0;
    for (int y = SAMPLE_Y; y < SAMPLE_Y + e.cy && y < window.height; ++y)
        for (int x = SAMPLE_X; x < SAMPLE_X + e.cx && x < window.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * window.width + x;
            if (window.pixels[i] != expected.pixels[i]) return false;
            ink += expected.pixels[i] != 0;
        }
    return ink > 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!diridodur::platform::sdl::install(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    if (!open_main_window("font probe", 600, 200, 0)) return 1;
    print_record();
    for (int i = 0; i < count; ++i) {
        choose_font();
        print_record();
        fill_rectangle(0, SAMPLE_Y - 10, 599, 199, 0, 0);
        draw_text(SAMPLE_X, SAMPLE_Y, SAMPLE);
    }
    if (argc > 5) {
        diridodur::platform::LogFont want;
        std::strncpy(want.face_name, argv[2], sizeof want.face_name - 1);
        want.height = std::atoi(argv[3]);
        want.weight = std::atoi(argv[4]);
        want.italic = static_cast<std::uint8_t>(std::atoi(argv[5]));
        const diridodur::platform::Bitmap* window = diridodur::platform::window_framebuffer(main_window_handle());
        const diridodur::platform::FontHandle font = diridodur::platform::create_font_indirect(want);
        std::printf("sample drawn in %s: %s\n", argv[2], window && sample_matches(font, *window) ? "yes" : "no");
        std::printf("default font looks the same: %s\n",
                    window && sample_matches(diridodur::platform::system_font(), *window) ? "yes" : "no");
        diridodur::platform::delete_font(font);
    }
    sleep_ms(1000);  // the last frame stays on the screen a moment, for a picture
    close_main_window();
    return 0;
}
