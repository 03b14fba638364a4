/*
 * Checks on the headless display that copied text is recorded unconverted and in call order.
 */
#include "diridodur/graphics/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diridodur/platform/display/headless/headless.h"
#include "tests/support.h"

namespace diridodur {
namespace {

namespace hl = platform::headless;

class Clipboard : public test_support::HeadlessTest {};

TEST_F(Clipboard, TheTextReachesTheDisplaysClipboardByteForByte) {
    // The blank after \xE9 also ends the hex escape, which would otherwise take in any hex digits
    // following it.
    const std::string western = "caf\xE9 #FF00FF";  // an 8-bit text, not UTF-8
    EXPECT_TRUE(copy_to_clipboard("first"));
    EXPECT_TRUE(copy_to_clipboard(western));
    EXPECT_EQ(hl::clipboard_texts(), (std::vector<std::string>{"first", western}));
}

}  // namespace
}  // namespace diridodur
