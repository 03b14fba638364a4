/*
 * Lists the picture's folder afresh on each call, keeps the names with a known extension, sorts
 * them and steps from the picture's own place, so files added or removed meanwhile count.
 */
#include "folder.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include <diridodur/diridodur.h>

namespace viewer {
namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Names sort as the library sorts its texts, those it cannot spell by their letters
// after the ones it can.
std::pair<std::string, std::string> sort_key(const std::filesystem::path& name) {
    const std::string desktop = diridodur::path_utf8(name);
    // The UTF-8 name breaks ties, so names with the same printable text keep a fixed order.
    return {diridodur::path_printable_text(name), desktop};
}

}  // namespace

bool is_picture_name(const std::filesystem::path& name) {
    const std::string ext = upper(diridodur::path_utf8(name.extension()));
    return ext == ".JPG" || ext == ".JPEG" || ext == ".BMP" || ext == ".PNG" || ext == ".IXO";
}

std::filesystem::path neighbour_picture(const std::filesystem::path& path, std::int32_t step) {
    const std::filesystem::path folder = path.parent_path();
    const std::filesystem::path own = path.filename();
    std::vector<std::filesystem::path> names;
    std::error_code ec;
    // An error ends the listing, and the names found so far are used.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind) || !is_picture_name(it->path().filename())) continue;
        names.push_back(it->path().filename());
    }
    // A file gone since it was opened still gets its place in the order, so the search after
    // sorting finds it.
    if (std::find(names.begin(), names.end(), own) == names.end()) names.push_back(own);
    if (names.size() < 2) return {};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return sort_key(a) < sort_key(b); });
    const auto n = static_cast<std::int64_t>(names.size());
    const std::int64_t at = std::find(names.begin(), names.end(), own) - names.begin();
    // A negative remainder stays negative in C++, hence the added n: from place 0 of 5, step -1
    // gives -1, then 4, the last.
    const std::int64_t next = ((at + step) % n + n) % n;
    return folder / names[static_cast<std::size_t>(next)];
}

}  // namespace viewer
