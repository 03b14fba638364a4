/*
 * Turns the text of a URI list into paths, keeping their order and any duplicates. The public
 * function cuts the text into lines, passes over those that name no local file, strips scheme,
 * host and query from the rest, and hands what remains to the percent decoder. A line that fails a
 * step is dropped alone; the others still count. Whether a file exists is not checked.
 */
#include "diridodur/platform/display/wayland/uri_list.h"

namespace diridodur::platform::wayland {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False for a broken escape or one that makes a zero byte, which no file name holds.
bool percent_decode(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie within the text: in "/a%2" the "%" is at 2, and 2 + 2 is the size
        // already, so the escape is broken.
        const int hi = i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
        const int lo = hi >= 0 ? hex_value(text[i + 2]) : -1;
        if (lo < 0 || (hi == 0 && lo == 0)) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool starts_with_ignoring_case(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> local_files_of_uri_list(const std::string& list, const std::string& hostname) {
    std::vector<std::string> files;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        std::string line = list.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || !starts_with_ignoring_case(line, "file:")) continue;
        std::string rest = line.substr(5);
        if (rest.rfind("//", 0) == 0) {
            const std::size_t slash = rest.find('/', 2);
            if (slash == std::string::npos) continue;
            const std::string host = rest.substr(2, slash - 2);
            if (!host.empty() && host != "localhost" && host != hostname) continue;  // another machine's
            rest = rest.substr(slash);
        }
        if (rest.empty() || rest[0] != '/') continue;
        // A query or fragment is no part of a file's name.
        rest = rest.substr(0, rest.find_first_of("?#"));
        // Decoded after the cut, so that an escaped %23 stays in the name as "#".
        std::string file;
        if (percent_decode(rest, file)) files.push_back(file);
    }
    return files;
}

}  // namespace diridodur::platform::wayland
