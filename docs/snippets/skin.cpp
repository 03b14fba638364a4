#include <diridodur/diridodur.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One piece as an ixo1 file: a w x h block of one colour; blocks of 14 x 14 and more
// get a dark rim.
void write_piece(const fs::path& folder, const std::string& name, int w, int h, int r, int g, int b) {
    std::ofstream f(folder / (name + ".ixo"));
    f << "{*kind=ixo1*[BK(" << r << "," << g << "," << b << ")][LENGTH(" << w << ")][WIDTH(" << h << ")]&";
    if (w >= 14 && h >= 14) {
        f << "c20,20,30";
        for (int x = 1; x <= w; ++x) f << "p" << x << ",1p" << x << "," << h;
        for (int y = 1; y <= h; ++y) f << "p1," << y << "p" << w << "," << y;
    }
    f << "}";
}

}  // namespace

// Writes the skin `name` under Resources/ in the working directory: flat orange and
// grey pieces with the sizes the default skin has.
void write_flat_skin(const std::string& name) {
    const fs::path folder = fs::path("Resources") / name, window = folder / "Window";
    fs::create_directories(window);
    const int shade[] = {170, 220, 120};  // at rest, under the pointer, pressed or ticked
    for (int state = 1; state <= 3; ++state) {
        const std::string s = std::to_string(state);
        const int v = shade[state - 1];
        write_piece(folder, "btnl" + s, 80, 26, v, v / 2, 40);
        write_piece(folder, "btns" + s, 56, 20, v, v / 2, 40);
        write_piece(folder, "chkl" + s, 20, 20, v, v, v);
        write_piece(folder, "chks" + s, 14, 14, v, v, v);
    }
    for (const char* arrow : {"wndup", "wnddn", "wndlt", "wndrt"}) write_piece(folder, arrow, 16, 16, 90, 90, 90);
    struct Piece {
        const char* name;
        int w, h, r, g, b;
    };
    const Piece frame[] = {
        {"upleft", 8, 24, 230, 120, 30},        {"upmiddle", 2, 24, 230, 120, 30},   // active title
        {"uptransection", 16, 24, 230, 120, 30}, {"middleleft", 5, 2, 230, 120, 30},
        {"downleft", 8, 5, 230, 120, 30},
        {"up2left", 8, 24, 120, 120, 120},       {"up2middle", 2, 24, 120, 120, 120}, // other windows
        {"up2transection", 16, 24, 120, 120, 120}, {"middle2left", 5, 2, 120, 120, 120},
        {"down2left", 8, 5, 120, 120, 120},
        {"upmiddle2", 2, 24, 70, 70, 70},        {"upright", 10, 24, 70, 70, 70},     // both looks
        {"middleright", 5, 2, 70, 70, 70},       {"downmiddle", 2, 5, 70, 70, 70},
        {"downright", 8, 5, 70, 70, 70},
        {"btnminimize", 18, 18, 150, 150, 150},  {"btnmaximize", 18, 18, 150, 150, 150},
        {"btnexit", 18, 18, 200, 50, 40},
    };
    for (const Piece& p : frame) write_piece(window, p.name, p.w, p.h, p.r, p.g, p.b);
}
