#pragma once
// The faces fontconfig chose, remembered between runs: reading fontconfig's
// configuration takes longer than a small program needs to show its first frame, and
// the answer to the same question rarely changes. An answer is used only while
// nothing it depended on changed: the configuration files, the font folders and
// fontconfig's caches (their times and sizes), the environment that steers fontconfig
// (its variables, the language) and the face's own file, which must still open.
// Otherwise fontconfig answers and the cache learns the new answer.

#include <string>

namespace diridodur::platform::freetype {

struct CachedFace {
    std::string file;
    int index = 0;
    bool embolden = false;
    double matrix[4] = {1, 0, 0, 1};  // fontconfig's synthetic slant: xx, xy, yx, yy
};

// The cache file ($XDG_CACHE_HOME/diridodur/faces, else ~/.cache/diridodur/faces);
// empty when there is no home to keep it in.
std::string face_cache_path();
// The state of everything an answer depends on, as one short line.
std::string font_setup_fingerprint();

// Whether the cache file holds answers for this fingerprint.
bool cache_matches(const std::string& path, const std::string& fingerprint);
// The answer remembered in `path` for `query` under `fingerprint`; false when there is
// none (no file, another fingerprint, an unknown query, an unreadable line).
bool find_cached_face(const std::string& path, const std::string& fingerprint, const std::string& query,
                      CachedFace& face);
// Remembers the answer, keeping the file's other answers when its fingerprint is this
// one; the file is replaced whole, so that a reader never sees half of it.
void remember_face(const std::string& path, const std::string& fingerprint, const std::string& query,
                   const CachedFace& face);

}  // namespace diridodur::platform::freetype
