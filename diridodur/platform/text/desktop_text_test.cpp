#include "diridodur/platform/text/desktop_text.h"

#include <gtest/gtest.h>

#include <string>

namespace diridodur::platform {
namespace {

TEST(DesktopText, ConversionsBothWays) {
    struct Case {
        const char* library;
        const char* desktop;
    };
    const Case cases[] = {
        {"", ""},
        {"plain.bmp", "plain.bmp"},
        {"caf\xE9.bmp", "caf\xC3\xA9.bmp"},         // e acute
        {"\x80 5", "\xE2\x82\xAC 5"},               // euro sign
        {"\x9F", "\xC5\xB8"},                       // Y diaeresis
        {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},           // S and s caron
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes: C1 controls
        {"\xFF", "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_desktop_text(c.library), c.desktop) << c.library;
        std::string back = "unchanged";
        EXPECT_TRUE(from_desktop_text(c.desktop, back)) << c.desktop;
        EXPECT_EQ(back, c.library);
    }
    std::string every_byte;
    for (int b = 1; b < 256; ++b) every_byte += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(from_desktop_text(to_desktop_text(every_byte), back));
    EXPECT_EQ(back, every_byte);
}

TEST(DesktopText, NamesThatDoNotFitAreRefusedNotGarbled) {
    const char* refused[] = {
        "\xE7\x94\xA8\xE6\x88\xB7.bmp",  // CJK
        "\xCE\xB1",                      // Greek alpha: not in this code page
        "\xF0\x9F\x98\x80",              // outside the basic plane
        "caf\xE9.bmp",                   // a Latin-1 byte, not UTF-8
        "\xC3",                          // cut short
        "\xC0\xAF",                      // overlong "/"
        "\xED\xA0\x80",                  // a surrogate
        "\xE2\x82",                      // cut short in the middle
    };
    for (const char* text : refused) {
        std::string out = "unchanged";
        EXPECT_FALSE(from_desktop_text(text, out)) << text;
        EXPECT_EQ(out, "unchanged");
    }
    EXPECT_EQ(printable_library_text("/tmp/\xE7\x94\xA8 caf\xC3\xA9"), "/tmp/? caf\xE9");
}

}  // namespace
}  // namespace diridodur::platform
