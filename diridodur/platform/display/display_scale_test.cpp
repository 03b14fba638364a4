// Whole-number scaling: the coordinate rules between desktop and library at every
// scale, the choice of the scale, and the enlarged copy of a framebuffer.

#include "diridodur/platform/display/display_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "diridodur/platform/display/display_scale_choice.h"
#include "diridodur/platform/raster/scaled_copy.h"
#include "diridodur/platform/raster/bitmap_internal.h"  // make_bitmap: a framebuffer to enlarge

namespace {

using namespace diridodur::platform;

TEST(DisplayScale, DesktopPointsDivideRoundingDown) {
    struct Case {
        int n;
        std::int64_t desktop;
        std::int32_t library;
    };
    const Case cases[] = {
        {1, 0, 0},    {1, 201, 201}, {1, -1, -1},  {1, 32767, 32767},
        {2, 0, 0},    {2, 1, 0},     {2, 2, 1},     {2, 403, 201}, {2, 404, 202}, {2, -1, -1}, {2, -2, -1}, {2, -3, -2},
        {3, 2, 0},    {3, 3, 1},     {3, 605, 201}, {3, 606, 202}, {3, -1, -1}, {3, -3, -1}, {3, -4, -2},
        {4, 3, 0},    {4, 4, 1},     {4, 807, 201}, {4, 808, 202}, {4, -1, -1}, {4, -4, -1}, {4, -5, -2},
        // Far outside the 32-bit range a desktop cannot reach, the answer stays in it.
        {1, std::int64_t{1} << 40, INT32_MAX},
        {2, -(std::int64_t{1} << 40), INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_library(c.desktop, c.n), c.library) << "n " << c.n << ", desktop " << c.desktop;
}

TEST(DisplayScale, AWarpLandsOnItsBlockAndReadsBackTheSame) {
    for (int n = 1; n <= MAX_DISPLAY_SCALE; ++n)
        for (std::int32_t v : {-7, -1, 0, 1, 100, 201, 1023}) {
            const std::int64_t d = to_desktop(v, n);
            EXPECT_EQ(d, std::int64_t{v} * n) << "n " << n << ", warp to " << v;
            // Every desktop pixel of the block, and only those, reads back as v.
            EXPECT_EQ(to_library(d, n), v) << "n " << n << ", warp to " << v;
            EXPECT_EQ(to_library(d + n - 1, n), v) << "n " << n << ", warp to " << v;
            EXPECT_EQ(to_library(d - 1, n), v - 1) << "n " << n << ", warp to " << v;
            EXPECT_EQ(to_library(d + n, n), v + 1) << "n " << n << ", warp to " << v;
        }
}

TEST(DisplayScale, ScreenAndUsableAreaShrinkToWholeLibraryPixels) {
    struct Case {
        int n;
        Area desktop, library;
    };
    const Case cases[] = {
        {1, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {2, {0, 0, 1024, 768}, {0, 0, 512, 384}},
        {3, {0, 0, 1024, 768}, {0, 0, 341, 256}},
        {4, {0, 0, 1024, 768}, {0, 0, 256, 192}},
        {2, {0, 0, 2048, 1536}, {0, 0, 1024, 768}},
        // A 25-pixel panel on top: the area starts below it, ends at the screen's edge.
        {1, {0, 25, 1366, 743}, {0, 25, 1366, 743}},
        {2, {0, 25, 1366, 743}, {0, 13, 683, 371}},
        {3, {0, 25, 1366, 743}, {0, 9, 455, 247}},
        {4, {0, 25, 1366, 743}, {0, 7, 341, 185}},
        // A second screen left of the first.
        {2, {-1281, 0, 1281, 1024}, {-640, 0, 640, 512}},
        // Narrower than one block: nothing is usable.
        {4, {1, 1, 3, 3}, {1, 1, 0, 0}},
        {2, {0, 0, -5, 10}, {0, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        const Area a = area_to_library(c.desktop, c.n);
        EXPECT_EQ(a.x, c.library.x) << "n " << c.n << ", desktop " << c.desktop.x << "," << c.desktop.y;
        EXPECT_EQ(a.y, c.library.y) << "n " << c.n << ", desktop " << c.desktop.x << "," << c.desktop.y;
        EXPECT_EQ(a.w, c.library.w) << "n " << c.n << ", desktop " << c.desktop.x << "," << c.desktop.y;
        EXPECT_EQ(a.h, c.library.h) << "n " << c.n << ", desktop " << c.desktop.x << "," << c.desktop.y;
    }
}

TEST(DisplayScale, TheUsersSettingThenTheDesktops) {
    struct Case {
        const char* own;
        const char* gdk;
        const char* resources;
        int output, dpi;
        int scale;
        bool complaint;
    };
    const char* hidpi = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0, 0, 1, false},
        {"1", "2", hidpi, 3, 288, 1, false},
        {"3", nullptr, hidpi, 0, 0, 3, false},
        {"4", nullptr, nullptr, 0, 0, 4, false},
        {"", nullptr, hidpi, 0, 0, 2, false},  // set to nothing: as if not set
        {"7", nullptr, hidpi, 0, 0, 1, true},
        {"0", nullptr, hidpi, 0, 0, 1, true},
        {"2.0", nullptr, nullptr, 0, 0, 1, true},
        {" 2", nullptr, nullptr, 0, 0, 1, true},
        {"02", nullptr, nullptr, 0, 0, 1, true},
        {"-2", nullptr, nullptr, 0, 0, 1, true},
        {"two", nullptr, nullptr, 0, 0, 1, true},
        {nullptr, "3", hidpi, 0, 0, 3, false},
        {nullptr, "9", nullptr, 0, 0, MAX_DISPLAY_SCALE, false},
        {nullptr, "x", hidpi, 0, 0, 2, false},  // GTK's variable, not ours: ignored quietly
        {nullptr, nullptr, hidpi, 4, 0, 2, false},
        {nullptr, nullptr, "Xft.dpi: 96\n", 0, 0, 1, false},
        {nullptr, nullptr, "Xft.dpi: 120\n", 0, 0, 1, false},  // a 125 % desktop
        {nullptr, nullptr, "Xft.dpi: 143\n", 0, 0, 1, false},
        {nullptr, nullptr, "Xft.dpi: 144\n", 0, 0, 2, false},
        {nullptr, nullptr, "Xft.dpi:\t288", 0, 0, 3, false},
        {nullptr, nullptr, "Xft.dpi: 40\n", 0, 0, 1, false},
        {nullptr, nullptr, "Xft.dpi: 100000\n", 0, 0, MAX_DISPLAY_SCALE, false},
        {nullptr, nullptr, "Xft.dpi: 1e400\n", 3, 0, 3, false},  // no usable number
        {nullptr, nullptr, "Xft.dpi: lots\n", 3, 0, 3, false},
        {nullptr, nullptr, "Xft.dpiX: 192\nXcursor.size: 48\n", 0, 0, 1, false},
        {nullptr, nullptr, nullptr, 2, 0, 2, false},
        {nullptr, nullptr, nullptr, 0, 192, 2, false},
        {nullptr, nullptr, nullptr, 0, 120, 1, false},
    };
    for (const Case& c : cases) {
        ScaleFacts f;
        f.own_setting = c.own;
        f.gdk_scale = c.gdk;
        f.x_resources = c.resources;
        f.output_scale = c.output;
        f.window_dpi = c.dpi;
        std::string complaint = "left over";
        const std::string what = std::string("own ") + (c.own ? c.own : "-") + ", gdk " + (c.gdk ? c.gdk : "-") +
                                 ", resources " + (c.resources ? c.resources : "-");
        EXPECT_EQ(choose_display_scale(f, complaint), c.scale) << what;
        EXPECT_EQ(!complaint.empty(), c.complaint) << what << ": " << complaint;
    }
}

TEST(DisplayScale, ARefusedSettingIsNamedOnOneShortLine) {
    ScaleFacts f;
    f.own_setting = "7";
    std::string complaint;
    choose_display_scale(f, complaint);
    EXPECT_EQ(complaint, "DIRIDODUR_SCALE=7 is not 1, 2, 3 or 4; drawing at scale 1");
    const std::string long_value = "2\n" + std::string(500, 'x');
    f.own_setting = long_value.c_str();
    choose_display_scale(f, complaint);
    EXPECT_EQ(complaint.find('\n'), std::string::npos) << complaint;
    EXPECT_LT(complaint.size(), 100u) << complaint;
}

TEST(DisplayScale, TheMainWindowLowersTheScaleUntilItFitsTheUsableArea) {
    struct Case {
        int chosen;
        std::int32_t w, h;  // the window, library pixels
        Area usable, screen;
        int scale;
    };
    const Area big{0, 0, 1600, 1200}, small{0, 0, 1024, 768}, panel{0, 40, 1600, 1160};
    const Case cases[] = {
        {2, 1020, 700, big, big, 1},    // the viewer on a 150 % desktop: 2040 x 1400 would leave
        {2, 200, 300, big, big, 2},     // hueprobe fits at 2
        {3, 1020, 700, big, big, 1},
        {4, 200, 300, small, small, 2}, // 800 x 1200 and 600 x 900 leave, 400 x 600 fits
        {4, 200, 300, big, big, 4},     // 800 x 1200: exactly the screen
        {2, 700, 700, big, big, 1},     // the width fits, the height not
        {2, 790, 590, panel, big, 1},   // 1180 rows: more than the panel leaves
        {2, 790, 570, panel, big, 2},
        {2, 5000, 10, big, big, 1},     // fits at no scale: the smallest
        {1, 3000, 3000, big, big, 1},
        {2, 800, 600, big, big, 2},     // the whole screen at 2, as the program asked
        {2, 801, 601, big, big, 2},     // and a border pixel more
        {3, 533, 400, big, big, 3},
        {2, 802, 600, big, big, 1},     // more than that is a window too large
    };
    for (const Case& c : cases)
        EXPECT_EQ(scale_that_fits(c.chosen, c.w, c.h, c.usable, c.screen), c.scale)
            << "scale " << c.chosen << ", window " << c.w << " x " << c.h << ", usable " << c.usable.w << " x "
            << c.usable.h;
}

TEST(DisplayScale, EnlargedCopyRepeatsEachPixelAndWritesNothingOutside) {
    Bitmap fb = make_bitmap(3, 2);
    for (std::size_t i = 0; i < fb.pixels.size(); ++i)
        fb.pixels[i] = static_cast<Color>(0x00102030u * (i + 1)) & 0x00FFFFFFu;
    constexpr std::uint32_t UNTOUCHED = 0x12345678u;
    for (int n = 1; n <= MAX_DISPLAY_SCALE + 1; ++n)
        // The whole picture, one cut inside a block, and a target larger than the picture.
        for (const int cut : {0, 1, -3}) {
            const int w = 3 * n - cut, h = 2 * n - cut;
            const int stride = 3 * n + 5;  // pixels per row of the target, more than it needs
            std::vector<std::uint32_t> target(static_cast<std::size_t>(stride) * (2 * n + 5), UNTOUCHED);
            copy_enlarged(fb, n, target.data(), stride * 4, w, h);
            for (int y = 0; y < 2 * n + 5; ++y)
                for (int x = 0; x < stride; ++x) {
                    const std::uint32_t got = target[static_cast<std::size_t>(y) * stride + x];
                    const bool inside = x < w && y < h && x < 3 * n && y < 2 * n;
                    std::uint32_t want = UNTOUCHED;
                    if (inside) {
                        const Color c = fb.pixels[static_cast<std::size_t>(y / n) * 3 + x / n];
                        want = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
                    }
                    ASSERT_EQ(got, want) << "n " << n << ", cut " << cut << ", at " << x << "," << y;
                }
        }
}

// A band of rows (a present of what changed) is those rows of the whole copy, written
// from where it is given; rows beside it stay as they were. The frame is wide enough for
// the row copy's blocks and a remainder.
TEST(DisplayScale, EnlargedBandIsThoseRowsOfTheWholeCopy) {
    constexpr int FW = 37, FH = 5;
    Bitmap fb = make_bitmap(FW, FH);
    for (std::size_t i = 0; i < fb.pixels.size(); ++i) fb.pixels[i] = static_cast<Color>(i * 2654435761u) & 0x00FFFFFFu;
    constexpr std::uint32_t UNTOUCHED = 0x12345678u;
    for (int n = 1; n <= MAX_DISPLAY_SCALE + 1; ++n) {
        const int w = FW * n, h = FH * n;
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(w) * h);
        copy_enlarged(fb, n, whole.data(), std::ptrdiff_t{w} * 4, w, h);
        for (const auto& [top, bottom] : {std::pair{0, h}, std::pair{n, 3 * n}, std::pair{1, 2}, std::pair{h - 1, h + 4}}) {
            std::vector<std::uint32_t> band(static_cast<std::size_t>(w) * (h + 4), UNTOUCHED);
            copy_enlarged_rows(fb, n, top, bottom, band.data(), std::ptrdiff_t{w} * 4, w);
            for (int y = 0; y < h + 4; ++y)
                for (int x = 0; x < w; ++x) {
                    const int row = top + y;  // the row of the whole copy written here
                    const std::uint32_t want = row < bottom && row < h ? whole[static_cast<std::size_t>(row) * w + x] : UNTOUCHED;
                    ASSERT_EQ(band[static_cast<std::size_t>(y) * w + x], want)
                        << "n " << n << ", rows " << top << ".." << bottom << ", at " << x << "," << y;
                }
        }
    }
}

}  // namespace
