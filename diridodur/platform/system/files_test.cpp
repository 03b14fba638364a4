/*
 * Runs the file functions against real files that each test writes into a scratch folder. Names
 * are checked first, in the library's code page against the desktop's spelling, then what counts
 * as a plain file, the size limit, and the reader's position as it moves through parts, the end, a
 * seek and a close. The last test is one sequence: each read starts where the one before it
 * stopped.
 */
#include "diridodur/platform/system/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "tests/support.h"

namespace diridodur::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Bytes 1, 2, 3 and so on, wrapping from 255 to 0; up to 256 of them are all different, so a byte
// read from the wrong place shows.
Bytes counting_bytes(std::size_t n) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), std::uint8_t{1});
    return b;
}

// A file name as the desktop spells it, from its UTF-8 bytes (Windows' narrow names
// would take them in another code page).
fs::path desktop_name(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

TEST(Files, LibraryNamesAreTheDesktopNames) {
    const fs::path dir = test_support::scratch_dir("files");
    fs::create_directories(dir / desktop_name("d\xC3\xA9j\xC3\xA0"));  // "déjà" as the desktop spells it
    test_support::write_file(dir / desktop_name("d\xC3\xA9j\xC3\xA0/caf\xC3\xA9 \xE2\x82\xAC.bin"), counting_bytes(5));
    // One byte for each character here: E9 is é, E0 is à and 80 is the euro sign, while the file
    // was made with their UTF-8 sequences of two and three bytes.
    const std::string library = dir.string() + "\\d\xE9j\xE0/caf\xE9 \x80.bin";  // Windows-1252, either separator
    EXPECT_EQ(file_kind(library), FileKind::regular);
    Bytes bytes;
    ASSERT_EQ(read_whole_file(library, 5, bytes), WholeFile::read);
    EXPECT_EQ(bytes, counting_bytes(5));
    // The name as UTF-8 is another name in the library's code page.
    EXPECT_FALSE(file_exists(dir.string() + "/d\xC3\xA9j\xC3\xA0/caf\xC3\xA9 \xE2\x82\xAC.bin"));
}

TEST(Files, OnlyPlainFilesAreRead) {
    const fs::path dir = test_support::scratch_dir("files");
    test_support::write_file(dir / "plain", counting_bytes(3));
    struct Case {
        std::string path;
        FileKind kind;
    };
    // A name below a plain file counts as missing, not as an error of its own; a folder and a
    // device exist but are refused by open_file.
    const Case cases[] = {
        {(dir / "plain").string(), FileKind::regular},
        {(dir / "missing").string(), FileKind::missing},
        {(dir / "plain" / "below").string(), FileKind::missing},
        {dir.string(), FileKind::other},
        {"/dev/null", FileKind::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(file_kind(c.path), c.kind);
        EXPECT_EQ(file_exists(c.path), c.kind != FileKind::missing);
        EXPECT_EQ(is_regular_file(c.path), c.kind == FileKind::regular);
        FileReader reader;
        EXPECT_EQ(open_file(c.path, reader), c.kind == FileKind::regular);
        // Starts with one byte so that a refused read must be seen to empty the vector.
        Bytes bytes{9};
        const WholeFile expected = c.kind == FileKind::regular ? WholeFile::read : WholeFile::cannot_open;
        EXPECT_EQ(read_whole_file(c.path, 100, bytes), expected);
        EXPECT_EQ(bytes.size(), c.kind == FileKind::regular ? 3u : 0u);
    }
}

TEST(Files, WholeFileLimit) {
    const fs::path file = test_support::scratch_dir("files") / "ten";
    test_support::write_file(file, counting_bytes(10));
    Bytes bytes;
    EXPECT_EQ(read_whole_file(file.string(), 10, bytes), WholeFile::read);
    EXPECT_EQ(bytes.size(), 10u);
    EXPECT_EQ(read_whole_file(file.string(), 9, bytes), WholeFile::too_large);
    EXPECT_TRUE(bytes.empty());
    // The limit is inclusive, so an empty file passes even a limit of 0.
    test_support::write_file(file, {});
    EXPECT_EQ(read_whole_file(file.string(), 0, bytes), WholeFile::read);
}

TEST(Files, ReaderReadsInPartsAndSeeks) {
    const fs::path file = test_support::scratch_dir("files") / "data";
    const Bytes all = counting_bytes(200);
    test_support::write_file(file, all);
    FileReader reader;
    ASSERT_TRUE(open_file(file.string(), reader));
    EXPECT_EQ(reader.size, 200u);

    // More parts than one system call takes, an empty one among them.
    Bytes got(150);
    std::vector<FilePart> parts;
    // 75 parts of two bytes cover the first 150; the empty part then goes in as the fourth and
    // must neither end the read nor shift the bytes after it.
    for (std::size_t at = 0; at < 150; at += 2) parts.push_back({got.data() + at, 2});
    parts.insert(parts.begin() + 3, FilePart{nullptr, 0});
    ASSERT_TRUE(read_file_parts(reader, parts.data(), parts.size()));
    EXPECT_EQ(got, Bytes(all.begin(), all.begin() + 150));

    // The parts left the position at 150 of 200, so a request for 80 gets the last 50.
    Bytes rest(80, 0);
    EXPECT_EQ(read_file_bytes(reader, rest.data(), rest.size()), 50u);  // the end of the file
    EXPECT_EQ(rest[49], all[199]);

    ASSERT_TRUE(seek_file(reader, 190));
    // From 190 only 10 bytes remain, one fewer than the part asks for.
    Bytes tail(11);
    FilePart past{tail.data(), tail.size()};
    EXPECT_FALSE(read_file_parts(reader, &past, 1));

    close_file(reader);
    EXPECT_EQ(read_file_bytes(reader, rest.data(), 1), 0u);
    EXPECT_FALSE(seek_file(reader, 0));
}

}  // namespace
}  // namespace diridodur::platform
