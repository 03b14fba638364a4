/*
 * Drives the face cache through real files: answers are written, looked up again, refused or
 * dropped, and the fingerprint is watched while configuration and language change. Before each
 * test the fixture points the XDG folders into a fresh temporary folder and only then asks for the
 * cache path, so the file lands there. The first two tests pass made-up fingerprints and so do not
 * depend on the machine's fonts; the last takes real ones and compares them only with one another.
 */
#include "diridodur/platform/text/freetype/face_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace diridodur::platform::freetype {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, and the environment variables it changes, put back.
class FaceCache : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/diridodur_face_cache_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
            const char* v = getenv(name);
            // Copied before the setenv calls below, which may invalidate what getenv returned.
            // nullopt keeps an unset variable apart from an empty one, so that TearDown can unset
            // it again.
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        cache = face_cache_path();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string cache;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

CachedFace face(const std::string& file, int index = 0) {
    CachedFace f;
    f.file = file;
    f.index = index;
    return f;
}

TEST_F(FaceCache, KeepsEachAnswerUnderItsFingerprint) {
    EXPECT_EQ(cache, (dir / "cache" / "diridodur" / "faces").string());
    // Spaces, a percent sign, a quote and a non-ASCII letter must all come back unchanged in the
    // last check of this test.
    const std::string odd = "/usr/share/fonts/Ärger mit % und ' Namen.ttf";
    CachedFace slanted = face("/fonts/b.ttf", 2);
    slanted.embolden = true;
    // The xy entry, a horizontal shear. With index 2 and embolden set, no field of this answer
    // keeps its default, so a field lost on the way would show.
    slanted.matrix[1] = 0.2;
    remember_face(cache, "print1", "DejaVu Sans|0|400|0", face(odd));
    remember_face(cache, "print1", "Serif|16|700|1", slanted);
    remember_face(cache, "print1", "DejaVu Sans|0|400|0", face("/fonts/newer.ttf"));  // a new answer replaces

    CachedFace got;
    ASSERT_TRUE(find_cached_face(cache, "print1", "DejaVu Sans|0|400|0", got));
    EXPECT_EQ(got.file, "/fonts/newer.ttf");
    ASSERT_TRUE(find_cached_face(cache, "print1", "Serif|16|700|1", got));
    EXPECT_EQ(got.file, "/fonts/b.ttf");
    EXPECT_EQ(got.index, 2);
    EXPECT_TRUE(got.embolden);
    EXPECT_DOUBLE_EQ(got.matrix[1], 0.2);
    EXPECT_FALSE(find_cached_face(cache, "print1", "Serif|16|400|1", got)) << "another weight is another question";
    EXPECT_FALSE(find_cached_face(cache, "print2", "Serif|16|700|1", got)) << "another setup answers nothing";
    EXPECT_TRUE(cache_matches(cache, "print1"));
    EXPECT_FALSE(cache_matches(cache, "print2"));

    // The answers of another setup are dropped when it learns one of its own.
    remember_face(cache, "print2", "Mono|48|400|0", face(odd));
    // print2 is the stored fingerprint by now, so this miss shows that the Serif answer itself is
    // gone; the earlier miss under print2 came from the fingerprint alone.
    EXPECT_FALSE(find_cached_face(cache, "print2", "Serif|16|700|1", got));
    ASSERT_TRUE(find_cached_face(cache, "print2", "Mono|48|400|0", got));
    EXPECT_EQ(got.file, odd);
}

TEST_F(FaceCache, RefusesWhatCannotBeALineAndReadsNoDamagedOne) {
    // Tabs part the fields and newlines the entries, so neither a query with a tab nor a path with
    // a newline can be stored. An empty path is refused as well.
    remember_face(cache, "p", "Tab\tName|0|400|0", face("/fonts/a.ttf"));
    remember_face(cache, "p", "Sans|0|400|0", face("/fonts/line\nbreak.ttf"));
    remember_face(cache, "p", "Sans|0|400|0", face(""));
    CachedFace got;
    EXPECT_FALSE(find_cached_face(cache, "p", "Sans|0|400|0", got));
    EXPECT_FALSE(fs::exists(cache));

    fs::create_directories(fs::path(cache).parent_path());
    // Each entry holds the query, then file, index, embolden and matrix. One has a relative path,
    // one has words in place of numbers, one has index -1. The temporary stream closes at the end
    // of the statement, so the text is on disk before the lookups.
    std::ofstream(cache) << "diridodur faces 1\np\nSans|0|400|0\trelative.ttf\t0\t0\t1 0 0 1\n"
                         << "Mono|0|400|0\t/fonts/m.ttf\tnot numbers\n"
                         << "Serif|0|400|0\t/fonts/s.ttf\t-1\t0\t1 0 0 1\n";
    for (const char* query : {"Sans|0|400|0", "Mono|0|400|0", "Serif|0|400|0"})
        EXPECT_FALSE(find_cached_face(cache, "p", query, got)) << query;
}

TEST_F(FaceCache, FingerprintFollowsTheConfigurationAndTheLanguage) {
    const std::string before = font_setup_fingerprint();
    EXPECT_EQ(font_setup_fingerprint(), before) << "nothing changed";
    fs::create_directories(dir / "config" / "fontconfig" / "conf.d");
    const std::string with_folder = font_setup_fingerprint();
    EXPECT_NE(with_folder, before) << "a user's configuration folder appeared";
    std::ofstream(dir / "config" / "fontconfig" / "conf.d" / "50-mine.conf") << "<fontconfig/>";
    EXPECT_NE(font_setup_fingerprint(), with_folder) << "a file in it";
    const std::string with_file = font_setup_fingerprint();

    const char* lang = getenv("LANG");
    // A copy, because setenv may invalidate the pointer; afterwards `lang` only tells whether the
    // variable was set.
    const std::string old_lang = lang ? lang : "";
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_NE(font_setup_fingerprint(), with_file) << "the language steers fontconfig's choice";
    if (lang) setenv("LANG", old_lang.c_str(), 1);
    else unsetenv("LANG");
}

}  // namespace
}  // namespace diridodur::platform::freetype
