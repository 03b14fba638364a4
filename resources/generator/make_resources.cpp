// Writes the colour tool's palette picture, its thirteen pointer files and the default skin
// into the folder given as the first argument (default: the current directory):
//   palette.bmp                      uncompressed 24-bit, bottom-up
//   Resources/Pointers/<Name>.cur    32 x 32, 32-bit with alpha and an AND mask
//   Resources/Slate/...              the default skin (default_skin.cpp)
//   icons/<program>-<size>.png       the programs' menu icons (icons.cpp)
// Everything is drawn from fixed geometry with integer or plain double arithmetic, so
// every run writes the same bytes.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "default_skin.h"
#include "icons.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put_u8(Bytes& b, std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
void put_u16(Bytes& b, std::uint32_t v) {
    put_u8(b, v);
    put_u8(b, v >> 8);
}
void put_u32(Bytes& b, std::uint32_t v) {
    put_u16(b, v & 0xFFFF);
    put_u16(b, v >> 16);
}

bool write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_resources: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Palette

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The tool draws the palette at (px, H - 75) of its 200 x 300 window, centred, and leaves
// out the file's first column and first row, so the drawn area is one column and one row
// smaller than the file. 161 x 42 puts the drawn 160 x 41 pixels on columns 21..180, under
// the colour swatch (20..180), and rows 226..266, between the swatch and the Exit button
// (from row 270), which a taller palette would paint over.
constexpr int PALETTE_WIDTH = 161;
constexpr int PALETTE_HEIGHT = 42;
constexpr int SHOWN_WIDTH = PALETTE_WIDTH - 1;
constexpr int SHOWN_HEIGHT = PALETTE_HEIGHT - 1;  // odd, so one row holds the pure colours
constexpr int GREY_COLUMNS = 10;
constexpr int HUE_COLUMNS = SHOWN_WIDTH - GREY_COLUMNS;
constexpr int HUE_STEPS = 6 * 255;
// How far the top row is lightened towards white and the bottom row darkened towards
// black, in thousandths: not all the way, the grey strip already has white and black.
constexpr int EDGE_MIX = 900;

static_assert(SHOWN_HEIGHT % 2 == 1, "the middle row holds the pure colours");

// Fully saturated colour of a hue position 0..HUE_STEPS-1, red -> yellow -> green ->
// cyan -> blue -> magenta.
Rgb pure_hue(int pos) {
    const int f = pos % 255;
    switch (pos / 255) {
        case 0: return {255, f, 0};
        case 1: return {255 - f, 255, 0};
        case 2: return {0, 255, f};
        case 3: return {0, 255 - f, 255};
        case 4: return {f, 0, 255};
        default: return {255, 0, 255 - f};
    }
}

// Rounded a + (b - a) * t / 1000 for 0 <= t <= 1000.
int mix(int a, int b, int t) { return (a * (1000 - t) + b * t + 500) / 1000; }

// Colour of a shown pixel (0-based within the drawn area).
Rgb palette_pixel(int x, int y) {
    if (x >= HUE_COLUMNS) {
        // Grey strip: exact white in the top row down to exact black in the bottom row.
        const int last = SHOWN_HEIGHT - 1;
        const int v = (255 * (last - y) + last / 2) / last;
        return {v, v, v};
    }
    const Rgb c = pure_hue(x * HUE_STEPS / HUE_COLUMNS);
    const int middle = SHOWN_HEIGHT / 2;
    if (y < middle) {
        const int t = EDGE_MIX * (middle - y) / middle;
        return {mix(c.r, 255, t), mix(c.g, 255, t), mix(c.b, 255, t)};
    }
    const int t = EDGE_MIX * (y - middle) / middle;
    return {mix(c.r, 0, t), mix(c.g, 0, t), mix(c.b, 0, t)};
}

Bytes make_palette() {
    const std::uint32_t stride = (PALETTE_WIDTH * 3 + 3) / 4 * 4;
    const std::uint32_t image_bytes = stride * PALETTE_HEIGHT;
    Bytes b;
    b.reserve(54 + image_bytes);
    // BITMAPFILEHEADER
    put_u8(b, 'B');
    put_u8(b, 'M');
    put_u32(b, 54 + image_bytes);
    put_u16(b, 0);
    put_u16(b, 0);
    put_u32(b, 54);
    // BITMAPINFOHEADER
    put_u32(b, 40);
    put_u32(b, PALETTE_WIDTH);
    put_u32(b, PALETTE_HEIGHT);  // positive: bottom row first
    put_u16(b, 1);
    put_u16(b, 24);
    put_u32(b, 0);  // BI_RGB
    put_u32(b, image_bytes);
    put_u32(b, 2835);  // 72 dpi
    put_u32(b, 2835);
    put_u32(b, 0);
    put_u32(b, 0);
    for (int row = PALETTE_HEIGHT - 1; row >= 0; --row) {
        // The undrawn first column and row repeat their neighbours, so the file also
        // looks right where it is shown whole.
        const int y = row == 0 ? 0 : row - 1;
        for (int col = 0; col < PALETTE_WIDTH; ++col) {
            const Rgb c = palette_pixel(col == 0 ? 0 : col - 1, y);
            put_u8(b, c.b);
            put_u8(b, c.g);
            put_u8(b, c.r);
        }
        for (std::uint32_t pad = PALETTE_WIDTH * 3; pad < stride; ++pad) put_u8(b, 0);
    }
    return b;
}

// ---------------------------------------------------------------------------------------
// Pointers

constexpr int SIDE = 32;

enum Ink : std::uint8_t { CLEAR = 0, WHITE = 1, BLACK = 2 };

struct Pointer {
    std::array<std::array<Ink, SIDE>, SIDE> ink{};  // [y][x], top row first
    int hot_x = 0;
    int hot_y = 0;
};

struct Point {
    double x, y;
};

// Shapes are sampled at pixel centres: pixel (x, y) covers [x, x+1) x [y, y+1).
template <typename Inside>
void paint(Pointer& p, Ink ink, Inside inside) {
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            if (inside(x + 0.5, y + 0.5)) p.ink[y][x] = ink;
}

void polygon(Pointer& p, Ink ink, const std::vector<Point>& pts) {
    paint(p, ink, [&](double px, double py) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point a = pts[i], b = pts[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

void rect(Pointer& p, Ink ink, double x1, double y1, double x2, double y2) {
    polygon(p, ink, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

void disc(Pointer& p, Ink ink, double cx, double cy, double r) {
    paint(p, ink, [&](double px, double py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; });
}

// A thick line with round ends: every point within r of the segment a-b.
void capsule(Pointer& p, Ink ink, Point a, Point b, double r) {
    paint(p, ink, [&](double px, double py) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 == 0 ? 0 : ((px - a.x) * dx + (py - a.y) * dy) / len2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
        return ex * ex + ey * ey <= r * r;
    });
}

// Surrounds the white parts with a one-pixel black line, as desktop pointers have, so
// the shape shows on light and dark backgrounds alike.
void outline(Pointer& p) {
    auto next_to_white = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < SIDE && ny < SIDE && p.ink[ny][nx] == WHITE) return true;
            }
        return false;
    };
    const Pointer before = p;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            if (before.ink[y][x] == CLEAR && next_to_white(x, y)) p.ink[y][x] = BLACK;
}

// The shapes are drawn on a 32 x 32 grid whose centre pixel is (15, 15) (pixel centre
// 15.5); symmetric shapes are symmetric about that point.
constexpr double C = 15.5;

Pointer arrow() {
    Pointer p;
    polygon(p, WHITE, {{2, 1.5}, {2, 18.5}, {6, 14.5}, {8.6, 20.6}, {10.6, 19.7}, {8.2, 13.8}, {13.5, 13.8}});
    outline(p);
    p.hot_x = 1;
    p.hot_y = 1;
    return p;
}

// A pointing hand; the tip of the raised finger is the hot spot.
Pointer pointing_hand() {
    Pointer p;
    capsule(p, WHITE, {12.5, 4}, {12.5, 17}, 2.0);    // raised index finger
    capsule(p, WHITE, {16.5, 12}, {16.5, 17}, 2.0);   // folded fingers
    capsule(p, WHITE, {20.5, 13}, {20.5, 17}, 2.0);
    capsule(p, WHITE, {24.2, 14.5}, {24.2, 18}, 1.8);
    capsule(p, WHITE, {7, 17.5}, {10.5, 22}, 2.0);    // thumb
    polygon(p, WHITE, {{10.5, 16}, {26, 16}, {26, 22}, {23.5, 28.5}, {12.5, 28.5}, {9.5, 23}});  // palm
    outline(p);
    // Creases between the fingers.
    rect(p, BLACK, 14, 12, 15, 19);
    rect(p, BLACK, 18, 12, 19, 19);
    rect(p, BLACK, 22, 14, 23, 19);
    p.hot_x = 12;
    p.hot_y = 1;
    return p;
}

// The text beam: a thin stem with short serifs, hot spot on the middle of the stem.
Pointer text_beam() {
    Pointer p;
    rect(p, WHITE, 15, 7, 16, 24);
    rect(p, WHITE, 12, 6, 19, 7);
    rect(p, WHITE, 12, 24, 19, 25);
    outline(p);
    p.hot_x = 15;
    p.hot_y = 15;
    return p;
}

// An hourglass with sand in its lower half.
Pointer hourglass() {
    Pointer p;
    rect(p, WHITE, 7, 3, 25, 6);    // top plate
    rect(p, WHITE, 7, 25, 25, 28);  // bottom plate
    polygon(p, WHITE, {{9, 6}, {23, 6}, {23, 9}, {17.5, 15.5}, {23, 22}, {23, 25}, {9, 25}, {9, 22}, {14.5, 15.5}, {9, 9}});
    outline(p);
    rect(p, BLACK, 8, 4, 24, 5);    // plates in black with a white rim
    rect(p, BLACK, 8, 26, 24, 27);
    polygon(p, BLACK, {{11, 24}, {21, 24}, {21, 22.5}, {16, 19.5}, {11, 22.5}});  // sand below
    rect(p, BLACK, 15, 14, 16, 20);  // falling thread
    polygon(p, BLACK, {{12.5, 9.5}, {19.5, 9.5}, {16, 13}});  // sand above
    p.hot_x = 15;
    p.hot_y = 15;
    return p;
}

// A thick arrow pointing right with its tip on pixel (28, 15).
Pointer right_arrow() {
    Pointer p;
    polygon(p, WHITE, {{4, 12.5}, {17, 12.5}, {17, 6.5}, {28, C}, {17, 24.5}, {17, 18.5}, {4, 18.5}});
    outline(p);
    p.hot_x = 28;
    p.hot_y = 15;
    return p;
}

// Two arrow heads one behind the other: onwards, as on a player's forward button.
Pointer double_head() {
    Pointer p;
    polygon(p, WHITE, {{4, 6.5}, {16, C}, {4, 24.5}});
    polygon(p, WHITE, {{15, 6.5}, {27, C}, {15, 24.5}});
    outline(p);
    p.hot_x = 27;
    p.hot_y = 15;
    return p;
}

// Mirrors the pointer left to right about the centre column 15 (x -> 30 - x).
Pointer mirror(const Pointer& src) {
    Pointer p;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x <= 30; ++x) p.ink[y][30 - x] = src.ink[y][x];
    p.hot_x = 30 - src.hot_x;
    p.hot_y = src.hot_y;
    return p;
}

// Swaps rows and columns: a right-pointing shape points down.
Pointer transpose(const Pointer& src) {
    Pointer p;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) p.ink[x][y] = src.ink[y][x];
    p.hot_x = src.hot_y;
    p.hot_y = src.hot_x;
    return p;
}

// A magnifying glass: clear lens, hot spot in the lens centre.
Pointer magnifier() {
    Pointer p;
    capsule(p, WHITE, {18.5, 18.5}, {27, 27}, 2.6);  // handle
    disc(p, WHITE, 12.5, 12.5, 9.5);
    disc(p, CLEAR, 12.5, 12.5, 6.5);
    outline(p);
    capsule(p, BLACK, {21, 21}, {26, 26}, 1.1);  // the grip, dark inside its rim
    p.hot_x = 12;
    p.hot_y = 12;
    return p;
}

// A gear: something to operate.
Pointer gear() {
    Pointer p;
    constexpr int TEETH = 8;
    constexpr double PI = 3.14159265358979323846;
    disc(p, WHITE, C, C, 8.5);
    for (int i = 0; i < TEETH; ++i) {
        const double a = 2 * PI * i / TEETH;
        const double dx = std::cos(a), dy = std::sin(a);
        capsule(p, WHITE, {C + 8 * dx, C + 8 * dy}, {C + 10.5 * dx, C + 10.5 * dy}, 2.0);
    }
    disc(p, CLEAR, C, C, 3.2);
    outline(p);
    p.hot_x = 15;
    p.hot_y = 15;
    return p;
}

// An eyedropper with its tip in the bottom-left corner: the colour picker.
Pointer eyedropper() {
    Pointer p;
    polygon(p, WHITE, {{1.5, 30.5}, {3.2, 25.8}, {6.2, 28.8}});  // nib
    capsule(p, WHITE, {4.8, 27.2}, {16, 16}, 2.0);              // glass tube
    capsule(p, WHITE, {14.5, 13.5}, {18.5, 17.5}, 2.3);         // collar
    capsule(p, WHITE, {19, 13}, {25, 7}, 3.6);                  // rubber bulb
    outline(p);
    capsule(p, BLACK, {14.5, 13.5}, {18.5, 17.5}, 1.0);
    capsule(p, BLACK, {19.5, 12.5}, {24.5, 7.5}, 2.4);
    p.hot_x = 1;
    p.hot_y = 30;
    return p;
}

// A plain ring around the hot spot.
Pointer ring() {
    Pointer p;
    disc(p, WHITE, C, C, 10.5);
    disc(p, CLEAR, C, C, 7.5);
    outline(p);
    p.hot_x = 15;
    p.hot_y = 15;
    return p;
}

std::uint32_t bgra(Ink ink) {
    switch (ink) {
        case WHITE: return 0xFFFFFFFFu;
        case BLACK: return 0xFF000000u;
        default: return 0;
    }
}

Bytes make_cursor(const Pointer& p) {
    constexpr std::uint32_t XOR_BYTES = SIDE * SIDE * 4;
    constexpr std::uint32_t AND_STRIDE = (SIDE + 31) / 32 * 4;
    constexpr std::uint32_t AND_BYTES = AND_STRIDE * SIDE;
    constexpr std::uint32_t DIB_BYTES = 40 + XOR_BYTES + AND_BYTES;
    Bytes b;
    b.reserve(22 + DIB_BYTES);
    // ICONDIR, type 2 (cursor), one image.
    put_u16(b, 0);
    put_u16(b, 2);
    put_u16(b, 1);
    // ICONDIRENTRY: the planes and bit-count fields carry the hot spot in a cursor.
    put_u8(b, SIDE);
    put_u8(b, SIDE);
    put_u8(b, 0);
    put_u8(b, 0);
    put_u16(b, static_cast<std::uint32_t>(p.hot_x));
    put_u16(b, static_cast<std::uint32_t>(p.hot_y));
    put_u32(b, DIB_BYTES);
    put_u32(b, 22);
    // BITMAPINFOHEADER; the height counts the colour image and the mask together.
    put_u32(b, 40);
    put_u32(b, SIDE);
    put_u32(b, 2 * SIDE);
    put_u16(b, 1);
    put_u16(b, 32);
    put_u32(b, 0);  // BI_RGB
    put_u32(b, XOR_BYTES + AND_BYTES);
    put_u32(b, 0);
    put_u32(b, 0);
    put_u32(b, 0);
    put_u32(b, 0);
    for (int y = SIDE - 1; y >= 0; --y)
        for (int x = 0; x < SIDE; ++x) put_u32(b, bgra(p.ink[y][x]));
    // AND mask, 1 where transparent, for readers that ignore the alpha channel.
    for (int y = SIDE - 1; y >= 0; --y) {
        std::array<std::uint8_t, AND_STRIDE> row{};
        for (int x = 0; x < SIDE; ++x)
            if (p.ink[y][x] == CLEAR) row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        for (std::uint8_t v : row) put_u8(b, v);
    }
    return b;
}

struct NamedPointer {
    const char* name;
    Pointer (*make)();
};

const NamedPointer POINTERS[] = {
    {"Arrow", arrow},
    {"Wait", hourglass},
    {"Forward", double_head},
    {"Right", right_arrow},
    {"Left", [] { return mirror(right_arrow()); }},
    {"Down", [] { return transpose(right_arrow()); }},
    {"Up", [] { return transpose(mirror(right_arrow())); }},
    {"Select", pointing_hand},
    {"Type", text_beam},
    {"Magnify", magnifier},
    {"Use", gear},
    {"Pick", eyedropper},
    {"Ring", ring},
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path base = argc > 1 ? argv[1] : ".";
    const std::filesystem::path pointers = base / "Resources" / "Pointers";
    std::error_code error;
    std::filesystem::create_directories(pointers, error);
    if (error) {
        std::fprintf(stderr, "make_resources: cannot create %s: %s\n", pointers.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    bool ok = write_file(base / "palette.bmp", make_palette());
    for (const NamedPointer& np : POINTERS)
        ok = write_file(pointers / (std::string(np.name) + ".cur"), make_cursor(np.make())) && ok;
    ok = skin_maker::write_default_skin(base) && ok;
    ok = icon_maker::write_icons(base) && ok;
    return ok ? 0 : 1;
}
