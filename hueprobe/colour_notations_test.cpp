/*
 * Checks the read-outs through the object table: each test writes the three texts, calls the
 * update, and compares what it returned and wrote. The fixture gives every test fresh notation
 * state, a window and the six objects.
 */
#include "hueprobe/colour_notations.h"

#include <gtest/gtest.h>

#include "diridodur/diridodur.h"
#include "tests/support.h"

namespace hueprobe {
namespace {

using namespace diridodur;

class ColourNotations : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The remembered texts outlive a test, so without this the first update could find nothing
        // changed.
        reset_colour_notations();
        ASSERT_TRUE(open_main_window("notations", 200, 300, 0));
        reset_objects(0);
        for (const char* box : {"RED", "GREEN", "BLUE"}) create_object(box, "textbox", "0", "no", "", "", 30, 17, 180, 42);
        for (const char* readout : {"RGB", "HTML", "OPENGL"}) create_object(readout, "comment", "", "no", "", "", -1, 136, -1, 149);
    }
    static void set(const std::string& r, const std::string& g, const std::string& b) {
        set_object_property("RED", "VALUE", r, 0);
        set_object_property("GREEN", "VALUE", g, 0);
        set_object_property("BLUE", "VALUE", b, 0);
    }
};

TEST_F(ColourNotations, ThreeReadoutsFromTheTexts) {
    struct Case {
        const char *r, *g, *b;
        const char *rgb, *html, *opengl;
        Color colour;
    };
    // The rows run in order on one state, and each must differ from the row before for the update
    // to return true. In the second, 300 is 0x12C, so the hex pair is 2C, while 300 / 255 = 1.176
    // reads 1.18. Colours keep red in the lowest byte: 255, 128, 0 is 0x0080FF. A leading blank is
    // accepted, but a trailing one makes the number 0.
    const Case cases[] = {
        {"255", "128", "0", "255,128,0", "#FF8000", "1.00 0.50 0.00", 0x0080FF},
        {"300", "0", "0", "300,0,0", "#2C0000", "1.18 0.00 0.00", 0x00002C},
        {"-5", "0", "0", "-5,0,0", "#FB0000", "-0.02 0.00 0.00", 0x0000FB},
        {"-1", "0", "0", "-1,0,0", "#FF0000", "-0.00 0.00 0.00", 0x0000FF},
        {"abc", "0", "0", "abc,0,0", "#000000", "0.00 0.00 0.00", 0},
        {" 12", "12 ", "$FF", " 12,12 ,$FF", "#0C00FF", "0.05 0.00 1.00", 0xFF000C},
        {"%101", "+7", "2147483648", "%101,+7,2147483648", "#050700", "0.02 0.03 0.00", 0x000705},
        {"", "", "", ",,", "#000000", "0.00 0.00 0.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        set(c.r, c.g, c.b);
        EXPECT_TRUE(update_colour_notations());
        EXPECT_EQ(object_value("RGB"), c.rgb);
        EXPECT_EQ(object_value("HTML"), c.html);
        EXPECT_EQ(object_value("OPENGL"), c.opengl);
        EXPECT_EQ(current_colour(), c.colour);
    }
}

TEST_F(ColourNotations, OnlyAChangedTextCountsAsAChange) {
    EXPECT_TRUE(update_colour_notations());  // the first call always rewrites
    EXPECT_EQ(object_value("RGB"), "0,0,0");
    EXPECT_FALSE(update_colour_notations());
    set("010", "0", "0");
    EXPECT_TRUE(update_colour_notations());
    set("10", "0", "0");  // the same number, another text
    EXPECT_TRUE(update_colour_notations());
    EXPECT_FALSE(update_colour_notations());
    // With the remembered texts gone, the same texts count as changed again.
    release_colour_texts();
    EXPECT_TRUE(update_colour_notations());
}

// The RGB read-out keeps all 1000 digits, while the number, far too large for 32 bits, shows as 00
// in HTML.
TEST_F(ColourNotations, LongTextsStayAsTyped) {
    const std::string long_text(1000, '9');
    set(long_text, "0", "0");
    EXPECT_TRUE(update_colour_notations());
    EXPECT_EQ(object_value("RGB"), long_text + ",0,0");
    EXPECT_EQ(object_value("HTML"), "#000000");
}

// Covers both ends, a negative value, which is not clamped, and 51 / 255 = 0.2.
TEST(ComponentFraction, IsTheValueOver255) {
    EXPECT_DOUBLE_EQ(component_fraction(255), 1.0);
    EXPECT_DOUBLE_EQ(component_fraction(0), 0.0);
    EXPECT_DOUBLE_EQ(component_fraction(-255), -1.0);
    EXPECT_DOUBLE_EQ(component_fraction(51), 0.2);
}

}  // namespace
}  // namespace hueprobe
