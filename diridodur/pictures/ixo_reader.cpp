#include "diridodur/pictures/ixo_reader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/message_box.h"
#include "diridodur/graphics/text_rules.h"
#include "diridodur/pictures/picture_file_internal.h"  // load_picture_file opens an ixo file by the name given
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/system/files.h"
#include "diridodur/pictures/ixo_reader_internal.h"
#include "diridodur/pictures/picture_store_internal.h"  // the token tables, the ixo size and background, whole canvas rows
#include "diridodur/platform/system/system.h"

namespace diridodur {
namespace {

constexpr std::size_t CHUNK = 64 * 1024;
// Written after the bytes of every chunk: the pixel stream's loops stop at a "," and
// only then ask whether it is the end of the chunk, instead of asking at every byte.
constexpr unsigned char SENTINEL = ',';
constexpr std::size_t MAX_IDENTIFIER = 40;

// What the source gives once the file is used up; other markers of the pixel stream.
constexpr int END = -1;
constexpr int NONE = -2;      // no look-ahead character
constexpr int TOO_MANY = -3;  // a command with more values than the token table holds

struct IxoReaderState {
    Color current = 0;                  // the colour pixels get; outlives every load
    std::vector<unsigned char> buffer;  // one chunk of the file at a time, and the sentinel
    std::string statement;              // the statement being read
    std::string last_statement;         // owed to the store's token tables
    bool tokens_owed = false;
    // The canvas rows, taken once: the canvas never moves, and a pixel then costs no call.
    std::array<Color*, CANVAS_HEIGHT + 1> rows{};  // rows[0] unused
};
IxoReaderState ix;

std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The open file, read a chunk at a time into the module's buffer and handed out one
// character at a time.
struct Source {
    platform::FileReader file;
    unsigned char* start = nullptr;
    const unsigned char* p = nullptr;
    const unsigned char* e = nullptr;

    // The next chunk; false at the end of the file. A read error ends the file too.
    [[gnu::noinline]] bool refill() {
        const std::size_t n = platform::read_file_bytes(file, start, CHUNK);
        if (n == 0) {
            platform::close_file(file);
            return false;
        }
        p = start;
        e = start + n;
        start[n] = SENTINEL;
        return true;
    }
    int get() { return (p != e || refill()) ? *p++ : END; }
    bool at_end() { return p == e && !refill(); }
};

struct Load {
    Source in;
    std::int32_t lx = 0, ly = 0;  // the load position: pixel (x, y) is canvas (lx + x, ly + y)
};

void error_box(const std::string& text) { message_box("Error", text, "OK", "!", "application"); }

void refuse_invalid_id(const std::string& file) {
    error_box("Could not open file " + file + ",it contains an invalid id");
}

void put_pixel(const Load& load, std::uint32_t x, std::uint32_t y) {
    // Coordinates are 32-bit and wrap as the canvas arithmetic does; pixels outside
    // the canvas are skipped.
    const std::int32_t cx = wrap(std::int64_t{load.lx} + static_cast<std::int32_t>(x));
    const std::int32_t cy = wrap(std::int64_t{load.ly} + static_cast<std::int32_t>(y));
    if (cx >= 1 && cx <= CANVAS_WIDTH && cy >= 1 && cy <= CANVAS_HEIGHT) ix.rows[static_cast<std::size_t>(cy)][cx - 1] = ix.current;
}

// Columns lx + 1 .. lx + W, rows ly + 1 .. ly + H in the background colour, as far as
// they lie in the canvas.
void fill_background(const Load& load) {
    const std::int64_t x_lo = std::max<std::int64_t>(1, wrap(std::int64_t{load.lx} + 1));
    const std::int64_t x_hi = std::min<std::int64_t>(CANVAS_WIDTH, wrap(std::int64_t{load.lx} + ixo_horizontal_size()));
    const std::int64_t y_lo = std::max<std::int64_t>(1, wrap(std::int64_t{load.ly} + 1));
    const std::int64_t y_hi = std::min<std::int64_t>(CANVAS_HEIGHT, wrap(std::int64_t{load.ly} + ixo_vertical_size()));
    if (x_lo > x_hi) return;
    const Color bk = ixo_background();
    for (std::int64_t y = y_lo; y <= y_hi; ++y)
        std::fill_n(canvas_row(static_cast<std::int32_t>(y)) + (x_lo - 1), x_hi - x_lo + 1, bk);
}

// Tokens 1 to 4 of a statement, split at "(", ",", "." and ")" as the store's token
// parser splits; tokens beyond the fourth change nothing a statement does.
std::array<std::string_view, 5> head_tokens(std::string_view text) {
    std::array<std::string_view, 5> t{};  // t[0] unused
    std::size_t k = 1, start = 0;
    for (std::size_t i = 0; i < text.size() && k <= 4; ++i) {
        const char ch = text[i];
        if (ch != '(' && ch != ',' && ch != '.' && ch != ')') continue;
        t[k++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (k <= 4) t[k] = text.substr(start);
    return t;
}

// Carries out a statement. The header of the compact versions understands only the
// picture's size and background. The store's token tables get the last statement
// once the statements are read (settle_tokens), not every one of them.
void apply_statement(const Load& load, const std::string& text, bool pixels_too) {
    ix.last_statement.assign(text);
    ix.tokens_owed = true;
    const std::array<std::string_view, 5> t = head_tokens(text);
    const std::int32_t v2 = text_to_integer(t[2]);
    if (same_word(t[1], "BK")) {
        set_ixo_background(make_color(v2, text_to_integer(t[3]), text_to_integer(t[4])));
    } else if (same_word(t[1], "LENGTH")) {
        set_ixo_size(v2, ixo_vertical_size());
    } else if (same_word(t[1], "WIDTH")) {
        set_ixo_size(ixo_horizontal_size(), v2);
        fill_background(load);
    } else if (pixels_too && same_word(t[1], "C")) {
        ix.current = make_color(v2, text_to_integer(t[3]), text_to_integer(t[4]));
    } else if (pixels_too && same_word(t[1], "P")) {
        put_pixel(load, static_cast<std::uint32_t>(v2), static_cast<std::uint32_t>(text_to_integer(t[3])));
    }
}

// The token tables as parse_tokens leaves them after the last statement.
void settle_tokens() {
    if (!ix.tokens_owed) return;
    ix.tokens_owed = false;
    parse_tokens(ix.last_statement);
}

// Version "ixo": a statement is what lies between the last "[" and the next "]", or
// everything since the previous statement when no "[" came. "}" ends the body and drops
// the statement being read; a file that ends inside a statement counts what it read.
void read_statements(Load& load) {
    std::string& s = ix.statement;
    s.clear();
    for (;;) {
        const int ch = load.in.get();
        if (ch == '}') return;
        if (ch == END) {
            if (!s.empty()) apply_statement(load, s, true);
            return;
        }
        if (ch == '[') {
            s.clear();
        } else if (ch != ']') {
            s.push_back(static_cast<char>(ch));
        } else {
            apply_statement(load, s, true);
            s.clear();
            if (load.in.at_end()) return;
        }
    }
}

// The header section of the compact versions: statements run from just after "[" up
// to and including "]", so a value counts only when ")" closes it. True when "&"
// starts the pixel stream, false when the file ends first.
bool read_header_section(Load& load) {
    std::string& s = ix.statement;
    for (;;) {
        int ch = load.in.get();
        if (ch == END) return false;
        if (ch == '&') return true;
        if (ch != '[') continue;
        s.clear();
        for (;;) {
            ch = load.in.get();
            if (ch == END) {  // cut off: what was read of it counts
                apply_statement(load, s, false);
                return false;
            }
            s.push_back(static_cast<char>(ch));
            if (ch == ']') break;
        }
        apply_statement(load, s, false);
    }
}

using Values = std::array<std::uint32_t, TOKEN_SLOTS + 1>;  // the token value table, slot 0 unused

template <bool Dense>
bool ends_command(int ch) {
    return ch == 'c' || ch == 'p' || ch == '}' || ch == END || (Dense && ch == 'i');
}

// Decimal values of a c or p command into v[2], v[3], ...: digits only, "," moves on
// to the next value, everything else is passed over. Answers the character that ended
// the command, or TOO_MANY when a value beyond the table would start.
template <bool Dense>
int collect_numbers(Source& in, Values& v) {
    std::size_t k = 2;
    std::uint32_t value = v[k];
    const unsigned char* p = in.p;
    for (;;) {
        unsigned digit;
        while ((digit = static_cast<unsigned>(*p) - '0') < 10) {  // the sentinel stops it
            value = value * 10 + digit;
            ++p;
        }
        const unsigned char ch = *p;
        if (ch == SENTINEL && p == in.e) {
            in.p = p;
            if (!in.refill()) {
                v[k] = value;
                return END;
            }
            p = in.p;
            continue;
        }
        ++p;
        if (ch == ',') {
            v[k] = value;
            if (++k > TOKEN_SLOTS) {
                in.p = p;
                return TOO_MANY;
            }
            value = v[k];
        } else if (ends_command<Dense>(ch)) {
            v[k] = value;
            in.p = p;
            return ch;
        }
    }
}

// The usual p command, digits "," digits and the next command's letter, read in one
// go into v[2] and v[3]; NONE, with nothing read, for any other shape.
template <bool Dense>
int plain_pixel(Source& in, Values& v) {
    const unsigned char* p = in.p;
    std::uint32_t x = 0, y = 0;
    unsigned digit;
    for (; (digit = static_cast<unsigned>(*p) - '0') < 10; ++p) x = x * 10 + digit;
    if (*p != ',' || p == in.e) return NONE;
    for (++p; (digit = static_cast<unsigned>(*p) - '0') < 10; ++p) y = y * 10 + digit;
    const unsigned char next = *p;  // the sentinel is no command letter
    if (next != 'p' && next != 'c' && next != '}' && !(Dense && next == 'i')) return NONE;
    in.p = p + 1;
    v[2] = x;
    v[3] = y;
    return next;
}

// Characters that end a value of the i command: ",", the command letters and "}".
constexpr std::array<bool, 256> SUM_STOPS = [] {
    std::array<bool, 256> t{};
    for (unsigned char ch : {',', 'c', 'i', 'p', '}'}) t[ch] = true;
    return t;
}();

// The usual i command, two sums and the next command's letter, as plain_pixel.
int plain_sums(Source& in, Values& v) {
    const unsigned char* p = in.p;
    std::uint32_t x = 0, y = 0;
    for (; !SUM_STOPS[*p]; ++p) x += *p;
    if (*p != ',' || p == in.e) return NONE;
    for (++p; !SUM_STOPS[*p]; ++p) y += *p;
    const unsigned char next = *p;
    if (next == ',') return NONE;  // a third value, or the end of the chunk
    in.p = p + 1;
    v[2] = x;
    v[3] = y;
    return next;
}

// The values of an i command: every character but "," and the command's ends adds its
// code, so a coordinate above 255 takes several characters.
int collect_sums(Source& in, Values& v) {
    std::size_t k = 2;
    std::uint32_t value = v[k];
    const unsigned char* p = in.p;
    for (;;) {
        const unsigned char ch = *p;
        if (ch == ',') {
            if (p == in.e) {  // the sentinel
                in.p = p;
                if (!in.refill()) {
                    v[k] = value;
                    return END;
                }
                p = in.p;
                continue;
            }
            ++p;
            v[k] = value;
            if (++k > TOKEN_SLOTS) {
                in.p = p;
                return TOO_MANY;
            }
            value = v[k];
        } else {
            ++p;
            if (ends_command<true>(ch)) {
                v[k] = value;
                in.p = p;
                return ch;
            }
            value += ch;
        }
    }
}

// The pixel stream of the compact versions. A command ends at the next command letter,
// which is kept as the next character to handle, or at "}" or the end of the file;
// either way it is carried out with the values it has. The values live in the store's
// token value table (taken here, given back at the end).
template <bool Dense>
void read_pixel_stream(Load& load, const std::string& file) {
    settle_tokens();
    Values v{};
    for (std::size_t k = 1; k <= TOKEN_SLOTS; ++k) v[k] = static_cast<std::uint32_t>(token_value(static_cast<std::int32_t>(k)));
    int look = NONE;
    for (;;) {
        const int ch = look != NONE ? look : load.in.get();
        look = NONE;
        int ended = NONE;
        if (ch == 'c') {
            v[2] = v[3] = v[4] = 0;
            ended = collect_numbers<Dense>(load.in, v);
            if (ended != TOO_MANY)
                ix.current = make_color(static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3]),
                                        static_cast<std::int32_t>(v[4]));
        } else if (ch == 'p' && (ended = plain_pixel<Dense>(load.in, v)) != NONE) {
            put_pixel(load, v[2], v[3]);
        } else if (Dense && ch == 'i' && (ended = plain_sums(load.in, v)) != NONE) {
            put_pixel(load, v[2], v[3]);
        } else if (ch == 'p' || (Dense && ch == 'i')) {
            v[2] = v[3] = 0;
            ended = ch == 'p' ? collect_numbers<Dense>(load.in, v) : collect_sums(load.in, v);
            if (ended != TOO_MANY) put_pixel(load, v[2], v[3]);
        } else if (ch == '}' || ch == END) {
            break;
        }
        if (ended == TOO_MANY) {
            refuse_invalid_id(file);
            break;
        }
        if (ended == '}') break;
        if (ended >= 0) look = ended;
        if (load.in.at_end()) break;
    }
    for (std::size_t k = 1; k <= TOKEN_SLOTS; ++k)
        set_token_value(static_cast<std::int32_t>(k), static_cast<std::int32_t>(v[k]));
}

// Preamble, header and the body of the identified version.
void read_file(Load& load, const std::string& file) {
    Source& in = load.in;
    int ch;
    do ch = in.get();
    while (ch != '*' && ch != '}' && ch != END);
    if (ch == '}') return;  // no picture data
    if (ch == END) {        // not even a header
        refuse_invalid_id(file);
        return;
    }
    do ch = in.get();
    while (ch != '=' && ch != END);
    std::string id;
    if (ch == '=') {
        for (ch = in.get(); ch != '*' && ch != END; ch = in.get()) {
            if (id.size() == MAX_IDENTIFIER) break;  // longer than any identifier may be
            id.push_back(static_cast<char>(ch));
        }
    }
    if (ch != '*') {
        refuse_invalid_id(file);
    } else if (id == "ixo") {
        read_statements(load);
    } else if (id == "ixo1" || id == "ixo2") {
        if (!read_header_section(load)) return;
        if (id == "ixo1")
            read_pixel_stream<false>(load, file);
        else
            read_pixel_stream<true>(load, file);
    } else {
        refuse_invalid_id(file);
    }
}

void register_loaded(const std::string& name, const Load& load) {
    const std::int32_t x2 = wrap(std::int64_t{load.lx} + ixo_horizontal_size());
    const std::int32_t y2 = wrap(std::int64_t{load.ly} + ixo_vertical_size());
    register_picture_descriptor(name, "Picture(" + name + "," + std::to_string(load.lx) + "," + std::to_string(load.ly) +
                                          "," + std::to_string(x2) + "," + std::to_string(y2) + ")");
}

}  // namespace

void load_ixo_picture(const std::string& name) { load_ixo_file(name + ".ixo", name); }

void load_ixo_file(const std::string& file, const std::string& name) {
    Load load;
    load.lx = load_position_x();
    load.ly = load_position_y();
    // An unknown current directory leaves the path relative, which still means it. An
    // absolute name (a chosen file's path) is below no directory but the root.
    std::string directory =
        platform::is_absolute_path(file) ? std::string() : platform::current_directory();
    if (!directory.empty() && directory.back() != PATH_SEPARATOR && directory.back() != '\\')
        directory.push_back(PATH_SEPARATOR);
    // Only plain files count: a folder is not a picture.
    if (!platform::open_file(directory + file, load.in.file)) {
        error_box("Could not open file " + file);
        error_box("This error might be caused by the patch to ixofiles! (" + directory + file + ")");
    } else {
        if (ix.buffer.size() != CHUNK + 1) ix.buffer.resize(CHUNK + 1);
        if (ix.rows[1] == nullptr)
            for (std::int32_t y = 1; y <= CANVAS_HEIGHT; ++y) ix.rows[static_cast<std::size_t>(y)] = canvas_row(y);
        load.in.start = ix.buffer.data();
        read_file(load, file);
        settle_tokens();
    }
    if (ix.statement.capacity() > CHUNK) {  // only a freak file needs that much
        std::string().swap(ix.statement);
        std::string().swap(ix.last_statement);
    }
    register_loaded(name, load);
}

Color ixo_current_color() { return ix.current; }

void reset_ixo_reader_state() {
    ix.current = 0;
    std::vector<unsigned char>().swap(ix.buffer);
    std::string().swap(ix.statement);
    std::string().swap(ix.last_statement);
    ix.tokens_owed = false;
    ix.rows.fill(nullptr);
}

}  // namespace diridodur
