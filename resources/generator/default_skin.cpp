// The "Slate" skin. One palette for every piece: a dark slate outline, light steel
// faces, and a blue accent that marks the active window's title tab and left edge
// (grey on other windows). Corners are rounded by the colour key (123, 123, 0), which
// the library does not draw (picture buttons and check boxes excepted, see there).
// Every piece is plain pixels, no blending, so it is crisp at 1:1.
//
// The window pieces are sized for the frame painter's arithmetic: a piece of w pixels
// is placed w - 1 further on, so tiles overlap by one column or row. Tiles two pixels
// long make every count exact (the frame is exactly as big as asked), and bottom
// corners five rows high meet the left edge, which the painter runs three tiles past
// its corner.

#include "default_skin.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace skin_maker {
namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    bool operator<(const Rgb& o) const { return r != o.r ? r < o.r : g != o.g ? g < o.g : b < o.b; }
};

// Linear mix of a and b, t from 0 to n.
Rgb lerp(Rgb a, Rgb b, int t, int n) {
    if (n <= 0) return a;
    auto m = [&](int x, int y) { return (x * (n - t) + y * t + n / 2) / n; };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

const Rgb KEY{123, 123, 0};
const Rgb OUTLINE{38, 52, 88};
const Rgb INNER{112, 128, 166};  // the line between the frame and the panel
const Rgb WHITE{255, 255, 255};

struct Piece {
    std::string name;
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Piece(std::string n, int width, int height) : name(std::move(n)), w(width), h(height), px(width * height) {}
    Rgb& at(int c, int r) { return px[static_cast<std::size_t>(r) * w + c]; }
    Rgb get(int c, int r) const { return px[static_cast<std::size_t>(r) * w + c]; }
};

enum Corner { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };

// Cuts a round corner of radius rad: pixels outside the arc become `outside` (the key,
// unless the corner is to stay solid), and the pixels along the inside of the arc the
// outline colour.
void round_corner(Piece& p, Corner corner, int rad, Rgb outline, Rgb outside_colour = KEY) {
    auto outside = [&](int c, int r) {  // c, r measured from the corner
        if (c < 0 || r < 0) return true;
        if (c >= rad || r >= rad) return false;
        const double dx = rad - c - 0.5, dy = rad - r - 0.5;
        return dx * dx + dy * dy > (rad - 0.1) * (rad - 0.1);
    };
    for (int r = 0; r < rad && r < p.h; ++r)
        for (int c = 0; c < rad && c < p.w; ++c) {
            const int x = corner == TOP_LEFT || corner == BOTTOM_LEFT ? c : p.w - 1 - c;
            const int y = corner == TOP_LEFT || corner == TOP_RIGHT ? r : p.h - 1 - r;
            if (outside(c, r))
                p.at(x, y) = outside_colour;
            else if (outside(c - 1, r) || outside(c, r - 1))
                p.at(x, y) = outline;
        }
}

void round_all(Piece& p, int rad, Rgb outline, Rgb outside_colour = KEY) {
    for (Corner c : {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT}) round_corner(p, c, rad, outline, outside_colour);
}

// ---------------------------------------------------------------------------------------
// Window frame

constexpr int TITLE_H = 24;
constexpr int EDGE = 5;

enum Bar { ACTIVE_TAB, INACTIVE_TAB, PLAIN_BAR };

// Row r of the title bar: outline on top, a highlight, a gradient, a shade and the
// dark line above the panel.
Rgb title_row(int r, Bar bar) {
    struct Ramp {
        Rgb light, top, bottom, shade;
    };
    static const Ramp ramps[] = {
        {{132, 172, 240}, {86, 134, 220}, {42, 84, 172}, {32, 66, 142}},
        {{206, 212, 224}, {178, 186, 202}, {134, 142, 162}, {114, 122, 142}},
        {{250, 252, 255}, {234, 239, 249}, {196, 207, 229}, {174, 186, 212}},
    };
    const Ramp& m = ramps[bar];
    if (r == 0 || r == TITLE_H - 1) return OUTLINE;
    if (r == 1) return m.light;
    if (r == TITLE_H - 2) return m.shade;
    return lerp(m.top, m.bottom, r - 2, TITLE_H - 5);
}

// Column c (0 = outside) of the left edge, of the right edge (mirrored) and row r of
// the bottom edge (0 = the panel side): outline, three body shades, the inner line.
Rgb edge_depth(int depth, bool accent, bool active) {
    static const Rgb steel[] = {{226, 232, 246}, {206, 214, 234}, {186, 197, 222}};
    static const Rgb blue[] = {{100, 146, 228}, {72, 118, 206}, {52, 96, 184}};
    static const Rgb grey[] = {{190, 197, 212}, {166, 174, 192}, {146, 154, 174}};
    if (depth <= 0) return OUTLINE;
    if (depth >= EDGE - 1) return INNER;
    const Rgb* body = !accent ? steel : active ? blue : grey;
    return body[depth - 1];
}

Piece title_piece(const std::string& name, int w, Bar bar) {
    Piece p(name, w, TITLE_H);
    for (int r = 0; r < TITLE_H; ++r)
        for (int c = 0; c < w; ++c) p.at(c, r) = title_row(r, bar);
    return p;
}

// The top-left corner: the tab's start, and the top of the left edge in its last row
// (the edge is drawn over it too).
Piece upper_left(const std::string& name, bool active) {
    Piece p = title_piece(name, 8, active ? ACTIVE_TAB : INACTIVE_TAB);
    for (int r = 0; r < TITLE_H; ++r) p.at(0, r) = OUTLINE;
    for (int c = 0; c < EDGE; ++c) p.at(c, TITLE_H - 1) = edge_depth(c, true, active);
    round_corner(p, TOP_LEFT, 7, OUTLINE);
    return p;
}

// Where the title tab ends: a slanted outline, wider at the bottom, from the tab's
// colours into the plain bar that holds the title buttons.
Piece transection(const std::string& name, bool active) {
    Piece p(name, 16, TITLE_H);
    for (int r = 0; r < TITLE_H; ++r) {
        const int end = 3 + (r - 1) * 9 / 21;  // last tab column of this row
        for (int c = 0; c < p.w; ++c) {
            if (r == 0 || r == TITLE_H - 1)
                p.at(c, r) = OUTLINE;
            else if (c <= end)
                p.at(c, r) = title_row(r, active ? ACTIVE_TAB : INACTIVE_TAB);
            else if (c == end + 1)
                p.at(c, r) = OUTLINE;
            else
                p.at(c, r) = title_row(r, PLAIN_BAR);
        }
    }
    return p;
}

Piece upper_right() {
    Piece p = title_piece("upright", 10, PLAIN_BAR);
    for (int r = 0; r < TITLE_H; ++r) p.at(p.w - 1, r) = OUTLINE;
    for (int c = 0; c < EDGE; ++c) p.at(p.w - 1 - c, TITLE_H - 1) = edge_depth(c, false, true);
    round_corner(p, TOP_RIGHT, 7, OUTLINE);
    return p;
}

Piece left_edge(const std::string& name, bool active) {
    Piece p(name, EDGE, 2);
    for (int r = 0; r < p.h; ++r)
        for (int c = 0; c < EDGE; ++c) p.at(c, r) = edge_depth(c, true, active);
    return p;
}

Piece right_edge() {
    Piece p("middleright", EDGE, 2);
    for (int r = 0; r < p.h; ++r)
        for (int c = 0; c < EDGE; ++c) p.at(c, r) = edge_depth(EDGE - 1 - c, false, true);
    return p;
}

Piece bottom_edge() {
    Piece p("downmiddle", 2, EDGE);
    for (int r = 0; r < EDGE; ++r)
        for (int c = 0; c < p.w; ++c) p.at(c, r) = edge_depth(EDGE - 1 - r, false, true);
    return p;
}

// A bottom corner: where the side edge and the bottom edge meet, the nearer outside
// wins, so the two meet on a mitre.
Piece lower_corner(const std::string& name, bool left, bool accent, bool active) {
    Piece p(name, 8, EDGE);
    for (int r = 0; r < EDGE; ++r)
        for (int c = 0; c < p.w; ++c) {
            const int side = left ? c : p.w - 1 - c;
            const int bottom = EDGE - 1 - r;
            p.at(c, r) = side <= bottom ? edge_depth(side, accent, active) : edge_depth(bottom, false, true);
        }
    round_corner(p, left ? BOTTOM_LEFT : BOTTOM_RIGHT, 4, OUTLINE);
    return p;
}

// ---------------------------------------------------------------------------------------
// Small square buttons: the three title-bar buttons and the four arrow buttons

struct Face {
    Rgb outline, light, top, bottom;
};
const Face STEEL_FACE{{70, 88, 130}, WHITE, {246, 249, 254}, {204, 214, 234}};
const Face RED_FACE{{122, 30, 26}, {250, 170, 160}, {234, 100, 88}, {184, 46, 38}};
const Rgb GLYPH{38, 52, 88};

Piece square_button(const std::string& name, int size, const Face& f, int rad) {
    Piece p(name, size, size);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            if (r == 0 || c == 0 || r == size - 1 || c == size - 1)
                p.at(c, r) = f.outline;
            else if (r == 1)
                p.at(c, r) = f.light;
            else
                p.at(c, r) = lerp(f.top, f.bottom, r - 2, size - 4);
        }
    round_all(p, rad, f.outline);
    return p;
}

constexpr int TITLE_BUTTON = 18;

Piece minimize_button() {
    Piece p = square_button("btnminimize", TITLE_BUTTON, STEEL_FACE, 4);
    for (int c = 5; c <= 12; ++c)
        for (int r = 11; r <= 12; ++r) p.at(c, r) = GLYPH;
    return p;
}

Piece maximize_button() {
    Piece p = square_button("btnmaximize", TITLE_BUTTON, STEEL_FACE, 4);
    for (int c = 5; c <= 12; ++c)
        for (int r = 5; r <= 12; ++r)
            if (r <= 6 || r == 12 || c == 5 || c == 12) p.at(c, r) = GLYPH;
    return p;
}

Piece exit_button() {
    Piece p = square_button("btnexit", TITLE_BUTTON, RED_FACE, 4);
    for (int i = 0; i < 8; ++i) {  // an X two pixels thick in the middle 8 x 8
        const int j = i < 4 ? i : 7 - i;
        for (int c : {j, j + 1, 6 - j, 7 - j}) p.at(5 + c, 5 + i) = WHITE;
    }
    return p;
}

enum Direction { UP, DOWN, LEFT, RIGHT };

// A 16 x 16 button with a triangle pointing its way.
Piece arrow_button(const std::string& name, Direction d) {
    Piece p = square_button(name, 16, STEEL_FACE, 3);
    for (int k = 0; k < 4; ++k)          // row k of the triangle, from its tip
        for (int s = 7 - k; s <= 8 + k; ++s) {
            const int along = d == UP || d == LEFT ? 6 + k : 9 - k;
            if (d == UP || d == DOWN)
                p.at(s, along) = GLYPH;
            else
                p.at(along, s) = GLYPH;
        }
    return p;
}

// ---------------------------------------------------------------------------------------
// Picture buttons and check boxes in their three states: at rest, under the pointer,
// pressed (ticked for a check box)
//
// Their painters blank the area first in black, one row higher than the picture (and
// one column further left for check boxes), so transparent corners would show black at
// the top and the background at the bottom. These pieces therefore sit in a solid dark
// bezel: rounded faces, square rims, and the black line reads as the recess's shadow.

const Rgb ACCENT{46, 100, 196};
const Rgb BEZEL{22, 28, 46};

// The face rounded inside a one-pixel bezel; the bezel fills the corners too.
Piece in_bezel(const std::string& name, const Piece& face) {
    Piece p(name, face.w + 2, face.h + 2);
    for (Rgb& v : p.px) v = BEZEL;
    for (int r = 0; r < face.h; ++r)
        for (int c = 0; c < face.w; ++c) p.at(c + 1, r + 1) = face.get(c, r);
    return p;
}

Piece picture_button(const std::string& name, int w, int h, int state) {
    Piece f("", w - 2, h - 2);
    const int rad = h >= 24 ? 5 : 4;
    const Rgb outline = state == 1 ? Rgb{82, 100, 142} : state == 2 ? ACCENT : Rgb{38, 60, 110};
    for (int r = 0; r < f.h; ++r)
        for (int c = 0; c < f.w; ++c) {
            Rgb v;
            if (r == 0 || c == 0 || r == f.h - 1 || c == f.w - 1) {
                v = outline;
            } else if (state == 1) {
                v = r == 1 ? WHITE : r == f.h - 2 ? Rgb{178, 192, 220} : lerp({244, 247, 253}, {200, 212, 234}, r - 2, f.h - 5);
            } else if (state == 2) {
                const bool ring = r == 1 || c == 1 || r == f.h - 2 || c == f.w - 2;
                v = ring ? Rgb{156, 192, 244} : lerp({252, 253, 255}, {212, 226, 250}, r - 2, f.h - 5);
            } else {
                v = r == 1 ? Rgb{150, 166, 198} : c == 1 ? Rgb{172, 186, 214} : lerp({194, 206, 230}, {228, 234, 247}, r - 2, f.h - 4);
            }
            f.at(c, r) = v;
        }
    round_all(f, rad, outline, BEZEL);
    return in_bezel(name, f);
}

// The tick: a short stroke down to the right, a long one up to the right, both two
// pixels thick, from (x, y).
void tick(Piece& p, int x, int y, int short_len, int long_len, Rgb ink) {
    for (int i = 0; i <= short_len; ++i) p.at(x + i, y + i) = p.at(x + i, y + i + 1) = ink;
    const int bx = x + short_len, by = y + short_len;
    for (int i = 0; i <= long_len; ++i) p.at(bx + i, by - i) = p.at(bx + i, by - i + 1) = ink;
}

Piece check_box(const std::string& name, int size, int state) {
    Piece f("", size - 2, size - 2);
    const int n = f.w;
    const int rad = size >= 18 ? 3 : 2;
    const Rgb outline = state == 1 ? Rgb{82, 100, 142} : state == 2 ? ACCENT : Rgb{28, 62, 140};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            Rgb v;
            if (r == 0 || c == 0 || r == n - 1 || c == n - 1)
                v = outline;
            else if (state == 1)
                v = r == 1 || c == 1 ? Rgb{206, 214, 232} : lerp({253, 254, 255}, {234, 239, 249}, r - 2, n - 4);
            else if (state == 2)
                v = r == 1 || c == 1 || r == n - 2 || c == n - 2 ? Rgb{164, 198, 246} : Rgb{238, 245, 255};
            else
                v = r == 1 ? Rgb{132, 172, 240} : lerp({86, 134, 220}, {42, 84, 172}, r - 2, n - 4);
            f.at(c, r) = v;
        }
    round_all(f, rad, outline, BEZEL);
    if (state == 3) {
        if (size >= 18)
            tick(f, 4, 8, 3, 6, WHITE);
        else
            tick(f, 2, 5, 2, 5, WHITE);
    }
    return in_bezel(name, f);
}

// ---------------------------------------------------------------------------------------
// Writing ixo files

enum Version { IXO, IXO1, IXO2 };

// The piece's most common colour becomes the background; the others follow, each
// with its pixels, in the order they first appear.
struct ColourGroups {
    Rgb background;
    std::vector<std::pair<Rgb, std::vector<std::pair<int, int>>>> groups;  // 1-based pixels
};

ColourGroups group_colours(const Piece& p) {
    std::map<Rgb, int> count;
    for (const Rgb& c : p.px) ++count[c];
    ColourGroups out;
    int best = -1;
    for (int r = 0; r < p.h; ++r)
        for (int c = 0; c < p.w; ++c)
            if (count[p.get(c, r)] > best) {
                best = count[p.get(c, r)];
                out.background = p.get(c, r);
            }
    std::map<Rgb, std::size_t> index;
    for (int c = 0; c < p.w; ++c)  // column by column, as the canvas is filled
        for (int r = 0; r < p.h; ++r) {
            const Rgb v = p.get(c, r);
            if (v == out.background) continue;
            auto [it, added] = index.emplace(v, out.groups.size());
            if (added) out.groups.push_back({v, {}});
            out.groups[it->second].second.push_back({c + 1, r + 1});
        }
    return out;
}

std::string rgb_text(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// A value of the i command: characters whose codes add up to v. Codes that end a
// command or a value, and NUL, line breaks and ^Z, are never used.
bool usable(int code) {
    return code >= 1 && code <= 126 && code != 10 && code != 13 && code != 26 && code != ',' && code != 'c' &&
           code != 'i' && code != 'p' && code != '}';
}

std::string code_sum(int v) {
    std::string out;
    while (v > 0) {
        int b = std::min(v, 126);
        while (!usable(b)) --b;  // 1 is usable, so any rest can follow
        out.push_back(static_cast<char>(b));
        v -= b;
    }
    return out;
}

std::string ixo_text(const Piece& p, Version version) {
    const ColourGroups g = group_colours(p);
    const char* id = version == IXO ? "ixo" : version == IXO1 ? "ixo1" : "ixo2";
    std::string s = std::string("{*kind=") + id + "*\n[BK(" + rgb_text(g.background) + ")][LENGTH(" +
                    std::to_string(p.w) + ")][WIDTH(" + std::to_string(p.h) + ")]\n";
    if (version != IXO) s += "&";
    for (const auto& [colour, pixels] : g.groups) {
        if (version == IXO) {
            s += "[C(" + rgb_text(colour) + ")]";
            for (auto [x, y] : pixels) s += "[P(" + std::to_string(x) + "," + std::to_string(y) + ")]";
            s += "\n";
        } else {
            // A line break may follow a colour (its values are digits only), never a
            // pixel of the i command, which would count it.
            s += "c" + rgb_text(colour) + "\n";
            for (auto [x, y] : pixels) {
                if (version == IXO1)
                    s += "p" + std::to_string(x) + "," + std::to_string(y);
                else
                    s += "i" + code_sum(x) + "," + code_sum(y);
            }
        }
    }
    s += "}\n";
    return s;
}

bool write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_resources: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool write_default_skin(const std::filesystem::path& base) {
    const std::filesystem::path dir = base / "Resources" / DEFAULT_SKIN;
    std::error_code error;
    std::filesystem::create_directories(dir / "Window", error);
    if (error) {
        std::fprintf(stderr, "make_resources: cannot create %s: %s\n", dir.string().c_str(), error.message().c_str());
        return false;
    }
    struct Out {
        Piece piece;
        Version version;
        bool window;
    };
    std::vector<Out> pieces;
    // Buttons and check boxes use the dense ixo2 stream, the arrows plain statements,
    // the window frame ixo1.
    for (int state = 1; state <= 3; ++state) {
        const std::string s = std::to_string(state);
        pieces.push_back({picture_button("btnl" + s, 80, 26, state), IXO2, false});
        pieces.push_back({picture_button("btns" + s, 56, 20, state), IXO2, false});
        pieces.push_back({check_box("chkl" + s, 20, state), IXO2, false});
        pieces.push_back({check_box("chks" + s, 14, state), IXO2, false});
    }
    pieces.push_back({arrow_button("wndup", UP), IXO, false});
    pieces.push_back({arrow_button("wnddn", DOWN), IXO, false});
    pieces.push_back({arrow_button("wndlt", LEFT), IXO, false});
    pieces.push_back({arrow_button("wndrt", RIGHT), IXO, false});
    for (bool active : {true, false}) {
        pieces.push_back({upper_left(active ? "upleft" : "up2left", active), IXO1, true});
        pieces.push_back({title_piece(active ? "upmiddle" : "up2middle", 2, active ? ACTIVE_TAB : INACTIVE_TAB), IXO1, true});
        pieces.push_back({transection(active ? "uptransection" : "up2transection", active), IXO1, true});
        pieces.push_back({left_edge(active ? "middleleft" : "middle2left", active), IXO1, true});
        pieces.push_back({lower_corner(active ? "downleft" : "down2left", true, true, active), IXO1, true});
    }
    pieces.push_back({title_piece("upmiddle2", 2, PLAIN_BAR), IXO1, true});
    pieces.push_back({upper_right(), IXO1, true});
    pieces.push_back({right_edge(), IXO1, true});
    pieces.push_back({bottom_edge(), IXO1, true});
    pieces.push_back({lower_corner("downright", false, false, true), IXO1, true});
    pieces.push_back({minimize_button(), IXO1, true});
    pieces.push_back({maximize_button(), IXO1, true});
    pieces.push_back({exit_button(), IXO1, true});
    bool ok = true;
    for (const Out& o : pieces)
        ok = write_text((o.window ? dir / "Window" : dir) / (o.piece.name + ".ixo"), ixo_text(o.piece, o.version)) && ok;
    return ok;
}

}  // namespace skin_maker
