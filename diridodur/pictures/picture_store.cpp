#include "diridodur/pictures/picture_store.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "diridodur/graphics/drawable_area_internal.h"  // loops narrowed to the pixels the surface has
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/line_style.h"
#include "diridodur/graphics/line_style_internal.h"  // the pen width that widens what a line can reach
#include "diridodur/graphics/separator_split_internal.h"  // the split descriptors and parameters share
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/pictures/picture_store_internal.h"
#include "diridodur/platform/system/page_memory.h"

namespace diridodur {
namespace {

static_assert(TOKEN_SLOTS == SPLIT_PIECES, "a token is one piece of the separator split");

struct TokenTables {
    std::array<std::string, TOKEN_SLOTS + 1> text{};  // slot 0 unused
    std::array<std::int32_t, TOKEN_SLOTS + 1> value{};
};

struct Slot {
    std::string name;
    std::string upper_name;  // what lookups compare with
    std::string descriptor;
    // Token values 3 to 6 of the descriptor, taken when the entry was made: the
    // descriptor never changes afterwards, so a lookup need not split it again.
    std::int32_t v3 = 0, v4 = 0, v5 = 0, v6 = 0;
};

struct StoreState {
    std::array<Slot, PICTURE_SLOTS + 1> slots{};                            // slot 0 unused
    std::int32_t count = 0;
    PictureRect current;
    std::int32_t load_x = 0, load_y = 0;
    bool transparency = false;
    Color transparent = 0;
    std::int32_t ixo_w = 0, ixo_h = 0;
    Color ixo_bk = 0;
    TokenTables tokens;
    // When not 0, the token tables are owed the split of this slot's descriptor: a
    // lookup only notes it, and the tables are written when someone reads them.
    std::int32_t tokens_owed_by = 0;
    std::string scratch;  // descriptors are composed here, so loads need not allocate
};
StoreState st;

// The canvas, row-major with (1, 1) first, is kept apart from the rest of the state:
// a plain zero-initialised static costs memory only in the pages a picture writes.
alignas(4096) std::array<Color, std::size_t{CANVAS_WIDTH} * CANVAS_HEIGHT> canvas{};

// 32-bit signed arithmetic that wraps instead of overflowing.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The whole text is split, however long it is.
void fill_tables(TokenTables& t, std::string_view text) {
    SplitPieces spans;
    split_at_separators(text, spans);
    for (std::int32_t k = 1; k <= TOKEN_SLOTS; ++k) {
        t.text[k].assign(spans[k]);
        t.value[k] = text_to_integer(spans[k]);
    }
}

void settle_tokens() {
    if (st.tokens_owed_by == 0) return;
    const std::int32_t s = st.tokens_owed_by;
    st.tokens_owed_by = 0;
    fill_tables(st.tokens, st.slots[s].descriptor);
}

bool in_canvas(std::int64_t x, std::int64_t y) {
    return x >= 1 && x <= CANVAS_WIDTH && y >= 1 && y <= CANVAS_HEIGHT;
}

std::size_t canvas_index(std::int64_t x, std::int64_t y) {
    return static_cast<std::size_t>((y - 1) * CANVAS_WIDTH + (x - 1));
}

Color canvas_at(std::int64_t x, std::int64_t y) { return in_canvas(x, y) ? canvas[canvas_index(x, y)] : 0; }

// The part of first..last that lies in 1..limit (empty when lo > hi).
struct Span {
    std::int64_t lo, hi;
};
Span clip(std::int64_t first, std::int64_t last, std::int64_t limit) {
    return Span{std::max<std::int64_t>(first, 1), std::min<std::int64_t>(last, limit)};
}

void append_number(std::string& out, std::int32_t v) {
    char digits[16];  // "-2147483648," and the terminator
    const int n = std::snprintf(digits, sizeof digits, "%d,", v);
    out.append(digits, static_cast<std::size_t>(n));
}

void add_entry(const std::string& name, const std::string& descriptor) {
    if (st.count >= PICTURE_SLOTS) {
        write_centered("Too many pictures: " + name + " not stored !");
        return;
    }
    Slot& slot = st.slots[++st.count];
    slot.name = name;
    slot.upper_name = upper_ascii(name);
    slot.descriptor = descriptor;
    // The rectangle is the four numbers after the name, also when the name holds a
    // separator: file names like "photo.2024" or "./pics/a" are common, and counting
    // tokens from the start would draw some other part of the canvas for them.
    std::string unnamed = descriptor;
    const std::string named_start = "Picture(" + name;
    if (descriptor.starts_with(named_start)) unnamed.replace(0, named_start.size(), "Picture(_");
    SplitPieces spans;
    split_at_separators(unnamed, spans);
    slot.v3 = text_to_integer(spans[3]);
    slot.v4 = text_to_integer(spans[4]);
    slot.v5 = text_to_integer(spans[5]);
    slot.v6 = text_to_integer(spans[6]);
}

}  // namespace

void clear_pictures() {
    settle_tokens();  // the token tables outlive the entries
    st.current = PictureRect{};
    st.load_x = st.load_y = 0;
    st.ixo_w = st.ixo_h = 0;
    st.ixo_bk = 0;
    st.count = 0;
    platform::zero_memory(canvas.data(), sizeof canvas);
    for (Slot& slot : st.slots) {
        slot.name.clear();
        slot.upper_name.clear();
        slot.descriptor.clear();
        slot.v3 = slot.v4 = slot.v5 = slot.v6 = 0;
    }
}

void register_picture(const std::string& name, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    std::string& d = st.scratch;
    d.assign("Picture(").append(name).append(",");
    append_number(d, x1);
    append_number(d, y1);
    append_number(d, x2);
    append_number(d, y2);
    add_entry(name, d);
}

void register_picture_descriptor(const std::string& name, const std::string& descriptor) {
    add_entry(name, descriptor);
}

std::int32_t find_picture(const std::string& name) {
    if (same_word(name, "ALL")) {
        st.current = PictureRect{1, 1, st.ixo_w, st.ixo_h};
        return ALL_PICTURE_AREA;
    }
    // The last matching slot wins, so the first match from the top is the answer.
    for (std::int32_t s = st.count; s >= 1; --s) {
        const Slot& slot = st.slots[s];
        if (!same_word(name, slot.upper_name)) continue;
        settle_tokens();
        st.tokens_owed_by = s;
        st.current = PictureRect{slot.v3, slot.v4, wrap(std::int64_t{slot.v5} - 1), wrap(std::int64_t{slot.v6} - 1)};
        return s;
    }
    return 0;
}

void draw_picture(const std::string& name, std::int32_t x, std::int32_t y) {
    find_picture(name);
    const PictureRect r = st.current;
    // Only canvas columns and rows exist to be drawn.
    Span cols = clip(std::int64_t{r.x1} + 1, std::int64_t{r.x2} + 1, CANVAS_WIDTH);
    Span rows = clip(std::int64_t{r.y1} + 1, std::int64_t{r.y2} + 1, CANVAS_HEIGHT);
    const std::int64_t ox = std::int64_t{x} - r.x1, oy = std::int64_t{y} - r.y1;
    // And only those landing on the surface's pixels change anything. A destination
    // beyond 32 bits would wrap far outside the surface, so it is dropped too.
    std::int64_t dx_lo = cols.lo + ox, dx_hi = cols.hi + ox, dy_lo = rows.lo + oy, dy_hi = rows.hi + oy;
    if (!narrow_to_drawable(dx_lo, dx_hi, drawable_width()) || !narrow_to_drawable(dy_lo, dy_hi, drawable_height()))
        return;
    cols = Span{dx_lo - ox, dx_hi - ox};
    rows = Span{dy_lo - oy, dy_hi - oy};
    // put_picture_pixel for every pixel, its test written out here so that the loop
    // makes one call per pixel, not two.
    const bool skip = st.transparency;
    const Color key = st.transparent;
    for (std::int64_t i = cols.lo; i <= cols.hi; ++i) {
        const Color* column = &canvas[canvas_index(i, 1)];
        for (std::int64_t j = rows.lo; j <= rows.hi; ++j) {
            const Color c = column[static_cast<std::size_t>(j - 1) * CANVAS_WIDTH];
            if (!skip || c != key) set_pixel(wrap(ox + i), wrap(oy + j), c);
        }
    }
}

void fill_picture_area(const std::string& name, std::int32_t x, std::int32_t y, Color colour) {
    find_picture(name);
    const PictureRect r = st.current;
    // One line per picture column, from y to y + (y2 - y1): with a one-pixel pen the
    // block sits one row above the drawn picture. Columns beyond the canvas belong to
    // no picture and are left out.
    Span cols = clip(std::int64_t{r.x1} + 1, std::int64_t{r.x2} + 1, CANVAS_WIDTH);
    const std::int32_t bottom = wrap(std::int64_t{y} + r.y2 - r.y1);
    // So are lines further from the surface's pixels than the pen reaches (half its
    // width and a pixel): they paint nothing. Within that reach no column wraps, and a
    // column that would wrap lands at least 2^31 minus a canvas width away.
    const std::int64_t ox = std::int64_t{x} - r.x1;
    std::int64_t lo = cols.lo + ox, hi = cols.hi + ox;
    if (!narrow_to_drawable(lo, hi, drawable_width(), std::max<std::int64_t>(line_width(), 1) / 2 + 2)) return;
    cols = Span{lo - ox, hi - ox};
    for (std::int64_t i = cols.lo; i <= cols.hi; ++i) {
        const std::int32_t sx = wrap(ox + i);
        draw_line(sx, y, sx, bottom, colour);
    }
}

std::int32_t picture_info(const std::string& name, const std::string& word) {
    find_picture(name);
    const PictureRect r = st.current;
    const std::string w = upper_ascii(word);
    const std::int32_t size_x = wrap(std::int64_t{r.x2} - r.x1);
    const std::int32_t size_y = wrap(std::int64_t{r.y2} - r.y1);
    const std::int32_t center_x = wrap(std::int64_t{screen_width() / 2} - size_x / 2 - r.x1);
    const std::int32_t center_y = wrap(std::int64_t{screen_height() / 2} - size_y / 2 - r.y1);
    if (w == "NUMBER" || w == "MAXX" || w == "X2") return r.x2;
    if (w == "MAXY" || w == "Y2") return r.y2;
    if (w == "SIZEX") return size_x;
    if (w == "SIZEY") return size_y;
    if (w == "X") return r.x1;
    if (w == "Y") return r.y1;
    if (w == "CENTERX") return center_x;
    if (w == "CENTERY") return center_y;
    if (w == "CENTERX2") return wrap(std::int64_t{center_x} + r.x2);
    if (w == "CENTERY2") return wrap(std::int64_t{center_y} + r.y2);
    return 0;  // a word outside the table
}

void copy_picture(const std::string& source, const std::string& new_name, std::int32_t x, std::int32_t y) {
    find_picture(source);
    const PictureRect r = st.current;
    const std::int32_t sw = wrap(std::int64_t{r.x2} - r.x1);
    const std::int32_t sh = wrap(std::int64_t{r.y2} - r.y1);
    // Only targets inside the canvas are written; a source outside it reads as black.
    // The order (columns from the left, each from the top) matters when the two
    // rectangles overlap.
    const std::int64_t i_lo = std::max<std::int64_t>(1, 1 - std::int64_t{x});
    const std::int64_t i_hi = std::min<std::int64_t>(sw, CANVAS_WIDTH - std::int64_t{x});
    const std::int64_t j_lo = std::max<std::int64_t>(1, 1 - std::int64_t{y});
    const std::int64_t j_hi = std::min<std::int64_t>(sh, CANVAS_HEIGHT - std::int64_t{y});
    for (std::int64_t i = i_lo; i <= i_hi; ++i)
        for (std::int64_t j = j_lo; j <= j_hi; ++j)
            canvas[canvas_index(x + i, y + j)] = canvas_at(r.x1 + i, r.y1 + j);
    register_picture(new_name, wrap(std::int64_t{x} + 1), wrap(std::int64_t{y} + 1), wrap(std::int64_t{x} + sw),
                     wrap(std::int64_t{y} + sh));
}

void set_load_position(std::int32_t x, std::int32_t y) {
    st.load_x = x;
    st.load_y = y;
}
std::int32_t load_position_x() { return st.load_x; }
std::int32_t load_position_y() { return st.load_y; }

Color get_canvas_pixel(std::int32_t x, std::int32_t y) { return canvas_at(x, y); }

void set_canvas_pixel(std::int32_t x, std::int32_t y, Color colour) {
    if (in_canvas(x, y)) canvas[canvas_index(x, y)] = colour;
}

Color* canvas_row(std::int32_t y) {
    return (y >= 1 && y <= CANVAS_HEIGHT) ? &canvas[canvas_index(1, y)] : nullptr;
}

void set_transparent_color(Color colour) {
    st.transparent = colour;
    st.transparency = true;
}
Color transparent_color() { return st.transparent; }
void transparency_off() { st.transparency = false; }
bool transparency_enabled() { return st.transparency; }

bool remove_picture_entry(const std::string& name) {
    std::int32_t found = 0;
    for (std::int32_t s = st.count; s >= 1 && found == 0; --s)
        if (same_word(name, st.slots[s].upper_name)) found = s;
    if (found == 0) return false;
    settle_tokens();  // the token tables may still owe a slot that is about to move
    for (std::int32_t s = found; s < st.count; ++s) std::swap(st.slots[s], st.slots[s + 1]);
    Slot& freed = st.slots[st.count--];
    freed.name.clear();
    freed.upper_name.clear();
    freed.descriptor.clear();
    freed.v3 = freed.v4 = freed.v5 = freed.v6 = 0;
    return true;
}

std::int32_t picture_count() { return st.count; }

bool rename_newest_picture(const std::string& name) {
    if (st.count == 0) return false;
    const Slot& newest = st.slots[st.count];
    const std::string head = "Picture(" + newest.name;
    if (newest.descriptor.compare(0, head.size(), head) != 0) return false;
    settle_tokens();  // the token tables may still owe this slot's old descriptor
    // The numbers follow the name, so only the head changes; the entry is made again
    // in the same slot so that its rectangle is read from the new descriptor.
    const std::string descriptor = "Picture(" + name + newest.descriptor.substr(head.size());
    --st.count;
    add_entry(name, descriptor);
    return true;
}

void put_picture_pixel(std::int32_t x, std::int32_t y, Color colour) {
    if (!st.transparency || colour != st.transparent) set_pixel(x, y, colour);
}

std::string picture_store_version() { return "0.62"; }

std::uint8_t reverse_bits(std::uint8_t b) {
    std::uint8_t result = 0;
    for (int n = 7; n >= 0; --n)
        if (b & (1u << n)) result = static_cast<std::uint8_t>(result + (1u << (7 - n)));
    return result;
}

void parse_tokens(const std::string& text) {
    st.tokens_owed_by = 0;
    fill_tables(st.tokens, text);
}

std::string token_text(std::int32_t k) {
    settle_tokens();
    return (k >= 1 && k <= TOKEN_SLOTS) ? st.tokens.text[k] : std::string();
}

std::int32_t token_value(std::int32_t k) {
    settle_tokens();
    return (k >= 1 && k <= TOKEN_SLOTS) ? st.tokens.value[k] : 0;
}

void set_token_value(std::int32_t k, std::int32_t value) {
    settle_tokens();
    if (k >= 1 && k <= TOKEN_SLOTS) st.tokens.value[k] = value;
}

void reset_picture_store() {
    // The canvas is 10 MB: cleared in place rather than through a temporary state.
    clear_pictures();
    st.tokens = TokenTables{};
    st.tokens_owed_by = 0;
    st.transparency = false;
    st.transparent = 0;
    st.scratch.clear();
}

PictureRect current_picture_rect() { return st.current; }

void set_ixo_size(std::int32_t horizontal, std::int32_t vertical) {
    st.ixo_w = horizontal;
    st.ixo_h = vertical;
}
std::int32_t ixo_horizontal_size() { return st.ixo_w; }
std::int32_t ixo_vertical_size() { return st.ixo_h; }
void set_ixo_background(Color colour) { st.ixo_bk = colour; }
Color ixo_background() { return st.ixo_bk; }

}  // namespace diridodur
