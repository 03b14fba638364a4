/*
 * Runs a table of URI lists through the parser, with "here" as this machine's name, and compares
 * the paths that come out. The cases cover line ends, escapes, the accepted forms of a file URI,
 * and lines that must give nothing.
 */
#include "diridodur/platform/display/wayland/uri_list.h"

#include <gtest/gtest.h>

namespace diridodur::platform::wayland {
namespace {

TEST(UriList, GivesTheLocalFilesDecoded) {
    struct Case {
        const char* list;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"file:///tmp/a%20b.png\r\n", {"/tmp/a b.png"}},
        {"file:///tmp/100%25%20sure%25.bmp", {"/tmp/100% sure%.bmp"}},  // no line end after the last
        {"file:///tmp/%C3%86r%C3%B8%20%E5%86%99%E7%9C%9F.jpg\r\n", {"/tmp/\xC3\x86r\xC3\xB8 \xE5\x86\x99\xE7\x9C\x9F.jpg"}},
        {"FILE://localhost/tmp/x.bmp\nfile://here/tmp/y.bmp\nfile:/tmp/z.bmp\n", {"/tmp/x.bmp", "/tmp/y.bmp", "/tmp/z.bmp"}},
        {"# a comment\r\nfile:///a.bmp\r\n\r\nfile:///b.bmp#frag\r\n", {"/a.bmp", "/b.bmp"}},
        // Another machine's, not a file, broken or zero escapes, relative: no file here.
        {"file://elsewhere/tmp/x.bmp\r\nhttps://example.org/a.png\r\nfile:///a%2\r\nfile:///a%00b\r\nfile:///a%zzb\r\n"
         "file://\r\nfile:relative.bmp\r\n",
         {}},
    };
    for (const Case& c : cases) {
        // One loop runs all the cases, so a failure has to print which list it came from.
        SCOPED_TRACE(c.list);
        // Comparing whole vectors checks order and count too.
        EXPECT_EQ(local_files_of_uri_list(c.list, "here"), c.files);
    }
}

}  // namespace
}  // namespace diridodur::platform::wayland
