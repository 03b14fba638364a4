#include "folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <diridodur/diridodur.h>
#include <diridodur/platform/system.h>

namespace viewer {
namespace {

using namespace diridodur;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

bool is_picture_name(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = upper(name.substr(dot + 1));
    return ext == "JPG" || ext == "JPEG" || ext == "BMP" || ext == "PNG" || ext == "IXO";
}

std::string neighbour_picture(const std::string& path, std::int32_t step) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string own = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<std::string> names;
    std::error_code ec;
    const std::string native = platform::native_path(folder.empty() ? std::string(".") : folder);
    for (std::filesystem::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        std::string name;
        if (!argument_text(it->path().filename().string(), name) || !is_picture_name(name)) continue;
        names.push_back(name);
    }
    if (std::find(names.begin(), names.end(), own) == names.end()) names.push_back(own);
    if (names.size() < 2) return std::string();
    sort_texts(names);
    const auto n = static_cast<std::int64_t>(names.size());
    const std::int64_t at = std::find(names.begin(), names.end(), own) - names.begin();
    const std::int64_t next = ((at + step) % n + n) % n;
    return folder + names[static_cast<std::size_t>(next)];
}

}  // namespace viewer
