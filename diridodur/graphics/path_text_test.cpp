#include "diridodur/graphics/path_text.h"

#include <gtest/gtest.h>

namespace diridodur {
namespace {

std::filesystem::path u8path(const char8_t* utf8) { return std::filesystem::path(utf8); }

// A name in any script crosses as UTF-8 and back unchanged; the library's spelling is
// given where its code page holds the name, and marked where it does not.
TEST(PathText, NamesInAnyScriptKeepEveryCharacter) {
    struct Case {
        const char8_t* name;
        const char* utf8;
        bool spelled;
        const char* library;  // Windows-1252, or the printable spelling
    };
    const Case cases[] = {
        {u8"plain.bmp", "plain.bmp", true, "plain.bmp"},
        {u8"caf\u00e9 photo \u00fc.bmp", "caf\xC3\xA9 photo \xC3\xBC.bmp", true, "caf\xE9 photo \xFC.bmp"},
        {u8"\u0424\u043e\u0442\u043e \u00e9t\u00e9 2024.jpg", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xC3\xA9t\xC3\xA9 2024.jpg", false,
         "???? \xE9t\xE9 2024.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::filesystem::path p = u8path(c.name);
        EXPECT_EQ(path_utf8(p), c.utf8);
        EXPECT_EQ(path_from_utf8(c.utf8), p);
        std::string text = "kept";
        EXPECT_EQ(path_library_text(p, text), c.spelled);
        EXPECT_EQ(text, c.spelled ? std::string(c.library) : "kept");
        EXPECT_EQ(path_printable_text(p), c.library);
        if (c.spelled) EXPECT_EQ(path_from_library_text(c.library), p);
    }
    // The library's backslashes separate folders.
    EXPECT_EQ(path_from_library_text("pics\\sky.jpg"), std::filesystem::path("pics") / "sky.jpg");
}

}  // namespace
}  // namespace diridodur
