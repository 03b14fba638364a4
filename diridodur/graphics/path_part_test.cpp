/*
 * Asks path_part for all four parts of each path in a table, then tries words that differ in case
 * or spelling on a single path.
 */
#include "diridodur/graphics/path_part.h"

#include <gtest/gtest.h>

namespace diridodur {
namespace {

TEST(PathPart, SplitsAtTheLastSeparatorAndTheLastDotAfterIt) {
    struct Case {
        const char* path;
        const char* directory;
        const char* filename;
        const char* extension;
        const char* filename_extension;
    };
    // Where a dot follows the last separator, directory, file name, "." and extension joined
    // together give the path again; "dir\.hidden" does so with an empty file name. The rows
    // without such a dot have the whole path as extension, so there the parts overlap.
    const Case cases[] = {
        {"C:\\Pictures\\sea.side.bmp", "C:\\Pictures\\", "sea.side", "bmp", "sea.side.bmp"},
        {"C:\\my.dir\\photo.jpg", "C:\\my.dir\\", "photo", "jpg", "photo.jpg"},
        {"photo.jpg", "", "photo", "jpg", "photo.jpg"},
        {"C:\\tools\\readme", "C:\\tools\\", "", "C:\\tools\\readme", "readme"},
        {"C:\\my.dir\\readme", "C:\\my.dir\\", "", "C:\\my.dir\\readme", "readme"},
        {"", "", "", "", ""},
        // Linux paths split the same way; both separators count, the last one wins.
        {"/home/me/pics/sea.bmp", "/home/me/pics/", "sea", "bmp", "sea.bmp"},
        {"/home/my.dir/readme", "/home/my.dir/", "", "/home/my.dir/readme", "readme"},
        {"C:\\mixed/dir\\file.tar.gz", "C:\\mixed/dir\\", "file.tar", "gz", "file.tar.gz"},
        {"a\\b/c.d", "a\\b/", "c", "d", "c.d"},
        {"dir\\.hidden", "dir\\", "", "hidden", ".hidden"},
        {"dir\\name.", "dir\\", "name", "", "name."},
        {"dir\\", "dir\\", "", "dir\\", ""},
        {"C:file.txt", "", "C:file", "txt", "C:file.txt"},  // ":" is an ordinary character
    };
    for (const Case& c : cases) {
        // A failure then names the path it belongs to, since the four checks are the same lines
        // for every row.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(path_part(c.path, "DIRECTORY"), c.directory);
        EXPECT_EQ(path_part(c.path, "FILENAME"), c.filename);
        EXPECT_EQ(path_part(c.path, "EXTENTION"), c.extension);
        EXPECT_EQ(path_part(c.path, "FILENAME+EXTENTION"), c.filename_extension);
    }
}

TEST(PathPart, WordsAreCaseFreeAndUnknownWordsGiveNothing) {
    const std::string p = "C:\\Pictures\\sea.side.bmp";
    EXPECT_EQ(path_part(p, "directory"), "C:\\Pictures\\");
    EXPECT_EQ(path_part(p, "FileName+Extention"), "sea.side.bmp");
    // Words are compared whole and untrimmed: "DIRECTORY " fails by its trailing blank, and
    // "EXTENSION" because the accepted word is spelled "EXTENTION".
    for (const char* word : {"NAME", "EXTENSION", "DIRECTORY ", "", "FILENAME+EXTENSION"})
        EXPECT_EQ(path_part(p, word), "") << word;
}

}  // namespace
}  // namespace diridodur
