/*
 * Checks digit case, zero padding and the wrapping of out-of-range components.
 */
#include "diridodur/graphics/html_color.h"

#include <gtest/gtest.h>

#include <climits>

namespace diridodur {
namespace {

TEST(HtmlColorText, TwoUpperCaseDigitsOfEachComponentsLowByte) {
    EXPECT_EQ(html_color_text(255, 0, 128), "#FF0080");
    EXPECT_EQ(html_color_text(256, -1, 10), "#00FF0A");
    EXPECT_EQ(html_color_text(0, 0, 0), "#000000");
    // The low bytes of INT_MIN, INT_MAX and 0xABC are 00, FF and BC.
    EXPECT_EQ(html_color_text(INT_MIN, INT_MAX, 0xABC), "#00FFBC");
}

}  // namespace
}  // namespace diridodur
