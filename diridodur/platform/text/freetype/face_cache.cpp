/*
 * Keeps the results of font lookups in a small text file, so that a face found once can be found
 * again without asking fontconfig. The file holds a header line, a fingerprint of the font setup
 * and then one tab-separated line for each query. A caller takes the path and the current
 * fingerprint, tries find_cached_face and stores a new result with remember_face. If the
 * fingerprint differs, the old lines count as absent, and the next store replaces them all.
 * Nothing is kept in memory between calls, and an empty path turns lookups and stores into no-ops.
 */
#include "diridodur/platform/text/freetype/face_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "diridodur/platform/system/file_replace.h"

namespace diridodur::platform::freetype {
namespace {

// The first line of the file must equal this exactly. Change it whenever the line layout changes,
// so that older files read as empty instead of being misparsed.
constexpr const char* HEADER = "diridodur faces 1";
// A file larger than this is not ours to read.
constexpr std::size_t MAX_CACHE_BYTES = 256 * 1024;

std::string env(const char* name) {
    // An unset variable and an empty one look the same to the callers.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A folder from the environment, else one under the home folder; empty with neither.
std::string home_folder(const char* variable, const char* under_home) {
    std::string v = env(variable);
    // A relative value is ignored: XDG_CACHE_HOME=cache with HOME=/home/u gives /home/u/.cache.
    if (!v.empty() && v[0] == '/') return v;
    const std::string home = env("HOME");
    return home.empty() ? std::string() : home + "/" + under_home;
}

// "path mtime size" for one file or folder (the target of a link), "path -" for none.
void add_stat(std::string& out, const std::string& path) {
    struct stat st {};
    out += path;
    if (!path.empty() && stat(path.c_str(), &st) == 0) {
        char buf[80];
        // Nanoseconds are padded to nine digits, so two changes within one second still differ and
        // 1.5 s cannot read like 1.000000005 s.
        std::snprintf(buf, sizeof buf, " %lld.%09ld %lld;", static_cast<long long>(st.st_mtim.tv_sec),
                      st.st_mtim.tv_nsec, static_cast<long long>(st.st_size));
        out += buf;
    } else {
        out += " -;";
    }
}

// The folder and every entry in it, in name order (a configuration folder's files, a
// font folder's families): adding, removing or changing one changes the line.
void add_folder(std::string& out, const std::string& path) {
    add_stat(out, path);
    DIR* dir = opendir(path.c_str());
    // A missing or unreadable folder leaves just its own entry from add_stat, so its later
    // appearance still changes the text.
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    closedir(dir);
    // readdir promises no order; unsorted names could change the fingerprint with nothing changed
    // on disk.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) add_stat(out, path + "/" + n);
}

// Fields of a cache line are separated by tabs; a file name with a tab or a line break
// is not cached.
bool fits_a_line(const std::string& s) { return s.find_first_of("\t\n\r") == std::string::npos; }

std::string line_of(const std::string& query, const CachedFace& f) {
    char numbers[160];
    // Seventeen significant digits bring a double back exactly when parse_line reads it.
    std::snprintf(numbers, sizeof numbers, "%d\t%d\t%.17g %.17g %.17g %.17g", f.index, f.embolden ? 1 : 0,
                  f.matrix[0], f.matrix[1], f.matrix[2], f.matrix[3]);
    return query + "\t" + f.file + "\t" + numbers;
}

// Splits at the first two tabs and leaves the numbers to sscanf. From "q", "/a.ttf", 0, 1 and "1 0
// 0 1" it takes face 0, emboldened, with the identity matrix. A line without an absolute path, all
// six numbers or a non-negative index is refused, but query and f may already be overwritten by
// then.
bool parse_line(const std::string& line, std::string& query, CachedFace& f) {
    const std::size_t a = line.find('\t');
    const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) return false;
    query = line.substr(0, a);
    f.file = line.substr(a + 1, b - a - 1);
    int embolden = 0;
    if (f.file.empty() || f.file[0] != '/') return false;
    if (std::sscanf(line.c_str() + b + 1, "%d\t%d\t%lg %lg %lg %lg", &f.index, &embolden, &f.matrix[0],
                    &f.matrix[1], &f.matrix[2], &f.matrix[3]) != 6)
        return false;
    f.embolden = embolden != 0;
    return f.index >= 0;
}

// The cache's lines after its header and fingerprint; empty when it has another
// fingerprint or cannot be read.
std::vector<std::string> read_lines(const std::string& path, const std::string& fingerprint) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) return lines;
    std::string header, print, line;
    std::size_t bytes = 0;
    if (!std::getline(in, header) || header != HEADER || !std::getline(in, print) || print != fingerprint)
        return lines;
    while (std::getline(in, line) && (bytes += line.size() + 1) <= MAX_CACHE_BYTES) lines.push_back(line);
    return lines;
}

}  // namespace

std::string face_cache_path() {
    const std::string base = home_folder("XDG_CACHE_HOME", ".cache");
    return base.empty() ? std::string() : base + "/diridodur/faces";
}

std::string font_setup_fingerprint() {
    std::string out;
    // Variables that move fontconfig's files or set the language, either of which can change the
    // face it picks. Names are written with their values, so a value moving from one variable to
    // another also changes the text.
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"})
        out += std::string(name) + "=" + env(name) + ";";
    const std::string config = home_folder("XDG_CONFIG_HOME", ".config");
    const std::string data = home_folder("XDG_DATA_HOME", ".local/share");
    const std::string cache = home_folder("XDG_CACHE_HOME", ".cache");
    const std::string home = env("HOME");
    add_stat(out, "/etc/fonts/fonts.conf");
    add_folder(out, "/etc/fonts/conf.d");
    if (!env("FONTCONFIG_FILE").empty()) add_stat(out, env("FONTCONFIG_FILE"));
    if (!env("FONTCONFIG_PATH").empty()) add_folder(out, env("FONTCONFIG_PATH"));
    for (const std::string& fonts : {std::string("/usr/share/fonts"), std::string("/usr/local/share/fonts"),
                                     data.empty() ? data : data + "/fonts", home.empty() ? home : home + "/.fonts"})
        if (!fonts.empty()) add_folder(out, fonts);
    if (!config.empty()) {
        add_stat(out, config + "/fontconfig/fonts.conf");
        add_folder(out, config + "/fontconfig/conf.d");
    }
    if (!home.empty()) add_stat(out, home + "/.fonts.conf");
    // Fontconfig's own caches count too, so a rebuild of them also makes the remembered faces
    // stale.
    add_folder(out, "/var/cache/fontconfig");
    if (!cache.empty()) add_folder(out, cache + "/fontconfig");
    // One line of the file: a short, stable digest of all that (FNV-1a, 64 bits).
    std::uint64_t h = 14695981039346656037ull;
    // The multiplication is meant to wrap at 64 bits, which is well defined for unsigned numbers.
    for (unsigned char c : out) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing zero; leading zeros are kept, so the length is fixed.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(h));
    return digest;
}

bool cache_matches(const std::string& path, const std::string& fingerprint) {
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    std::string header, print;
    // Reads just the first two lines, without parsing any faces.
    return in && std::getline(in, header) && header == HEADER && std::getline(in, print) && print == fingerprint;
}

bool find_cached_face(const std::string& path, const std::string& fingerprint, const std::string& query,
                      CachedFace& face) {
    if (path.empty()) return false;
    std::string q;
    // Unparsable lines are passed over. face serves as scratch space for each line tried, so its
    // contents count only when the result is true.
    for (const std::string& line : read_lines(path, fingerprint))
        if (parse_line(line, q, face) && q == query) return true;
    return false;
}

void remember_face(const std::string& path, const std::string& fingerprint, const std::string& query,
                   const CachedFace& face) {
    // A tab or line break inside a field would shift the fields or split the line on the next
    // read, so such a face goes unstored.
    if (path.empty() || !fits_a_line(query) || !fits_a_line(face.file) || face.file.empty()) return;
    std::string text = std::string(HEADER) + "\n" + fingerprint + "\n";
    std::string q;
    CachedFace other;
    // The whole file is rebuilt: lines that still parse are kept, the old one for this query is
    // dropped, and the new one goes last. Each query thus has one line.
    for (const std::string& line : read_lines(path, fingerprint))
        if (parse_line(line, q, other) && q != query) text += line + "\n";
    text += line_of(query, face) + "\n";
    std::error_code ignored;
    // A failure to make the folder is not reported; callers get no sign of whether the face was
    // stored.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    replace_file(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace diridodur::platform::freetype
