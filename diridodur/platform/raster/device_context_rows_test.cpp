// Drawing on a window records the rows it may have changed, so that a present can send
// those alone: for every kind of drawing, no row outside the recorded bands changes,
// and a drawing that stays on a few rows records few rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/window/window.h"
#include "tests/support.h"

namespace {

using namespace diridodur::platform;

using DrawnRows = test_support::PlainWindowTest;
// Each case in the first test paints the framebuffer with a pattern, empties the row record, keeps
// a copy of the pixels, draws, then takes the record and compares every pixel with the copy. The
// record is held from both sides: a changed row missing from it fails, and so does a record longer
// than the case allows. The second test checks whose record grows when a memory context or another
// window is drawn on.
constexpr int W = DrawnRows::W, H = DrawnRows::H;

// Bands are half open: a band from 10 to 12 holds rows 10 and 11. With a count of 0 no row is
// inside.
bool in_bands(const ChangedRows& rows, int y) {
    for (int i = 0; i < rows.count; ++i)
        if (y >= rows.bands[i].first && y < rows.bands[i].end) return true;
    return false;
}

TEST_F(DrawnRows, NoRowOutsideTheRecordedBandsChanges) {
    const FontHandle big = [] {
        LogFont lf;
        lf.height = 40;
        return create_font_indirect(lf);
    }();
    const FontHandle turned = [] {
        LogFont lf;
        lf.height = 24;
        lf.escapement = 900;
        return create_font_indirect(lf);
    }();
    const Hdc memory = create_compatible_dc(dc);
    const HBitmap picture = create_compatible_bitmap(dc, 50, 50);
    select_bitmap(memory, picture);
    fill_solid(memory, Rect{0, 0, 50, 50}, 0x123456);
    struct Case {
        std::string name;
        std::function<void()> draw;
        int most_rows;  // at the most this many rows recorded
    };
    // The limits follow the clipped drawing: the fill from -5 to 3 leaves rows 0, 1 and 2, and the
    // 50-row copy at H - 10 leaves 10. Where the limit is H, only the check for missing rows can
    // fail.
    const std::vector<Case> cases = {
        {"pixel", [&] { set_pixel(dc, 5, 7, 0xFF); }, 1},
        {"pixel outside", [&] { set_pixel(dc, 5, H + 3, 0xFF); }, 0},
        {"thin line", [&] { move_to(dc, 3, 40); line_to(dc, 150, 47); }, 12},
        {"wide line upwards", [&] { select_pen(dc, Pen{0, 9, 0xFF00}); move_to(dc, 10, 90); line_to(dc, 100, 60); }, 50},
        {"wide columns", [&] { select_pen(dc, Pen{0, 6, 0xFF00}); stroke_columns(dc, 20, 60, 100, 104); }, 20},
        {"circle", [&] { select_pen(dc, Pen{0, 3, 0xFF}); arc(dc, 30, 20, 70, 60, 0, 0, 0, 0); }, 48},
        {"fill", [&] { fill_solid(dc, Rect{0, 30, W, 50}, 0xABCDEF); }, 20},
        {"fill cut at the top", [&] { fill_solid(dc, Rect{10, -5, 40, 3}, 0xABCDEF); }, 3},
        {"copy", [&] { bit_blt(dc, 100, 60, 40, 30, memory, 0, 0, SRCCOPY); }, 30},
        {"copy cut at the bottom", [&] { bit_blt(dc, 0, H - 10, 50, 50, memory, 0, 0, SRCCOPY); }, 10},
        {"text", [&] { text_out(dc, 4, 60, "Agjpq"); }, 48},
        {"accented capitals in a big font", [&] { select_font(dc, big); text_out(dc, 2, 50, "\xC0\xC9\xD1gy"); }, 120},
        {"turned text", [&] { select_font(dc, turned); text_out(dc, 60, 100, "Up"); }, H},
        {"pixels taken to draw on", [&] { dc_target(dc)->pixels[5 * W + 5] = 0x42; }, H},
    };
    Bitmap& fb = *window_framebuffer(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd multiplier gives neighbouring pixels different values, so a drawing in one
        // colour cannot vanish into the background.
        for (std::size_t i = 0; i < fb.pixels.size(); ++i) fb.pixels[i] = static_cast<Color>(i * 2654435761u) & 0xFFFFFF;
        // Cases select their own pens and fonts, and the next one must not inherit them.
        select_pen(dc, Pen{});
        select_font(dc, system_font());
        // Drops rows recorded earlier, so that the take after the drawing holds this case alone.
        take_window_changed_rows(window);
        const Bitmap before = fb;
        c.draw();
        const ChangedRows rows = take_window_changed_rows(window);
        bool drew = false;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (fb.pixels[static_cast<std::size_t>(y) * W + x] != before.pixels[static_cast<std::size_t>(y) * W + x]) {
                    drew = true;
                    ASSERT_TRUE(in_bands(rows, y)) << "row " << y << " changed outside the bands";
                }
        // A case that changes no pixel would pass the row check without testing anything.
        EXPECT_TRUE(drew || c.most_rows == 0);
        EXPECT_LE(row_count(rows), c.most_rows);
        EXPECT_EQ(take_window_changed_rows(window).count, 0) << "taken once";
    }
}

// A memory context's drawing is no window's; a window's rows are its own.
TEST_F(DrawnRows, OnlyTheWindowDrawnOnRecordsRows) {
    const Hwnd other = test_support::open_plain_window("other", 0, 0, W, H);
    ASSERT_NE(other, 0);
    take_window_changed_rows(window);
    take_window_changed_rows(other);
    const Hdc memory = create_compatible_dc(dc);
    fill_solid(memory, Rect{0, 0, 1, 1}, 0xFF);
    fill_solid(get_dc(other), Rect{0, 10, 5, 12}, 0xFF);
    // Neither the memory context made from this window's context nor the other window adds to its
    // record.
    EXPECT_EQ(take_window_changed_rows(window).count, 0);
    const ChangedRows rows = take_window_changed_rows(other);
    ASSERT_EQ(rows.count, 1);
    EXPECT_EQ(rows.bands[0].first, 10);
    EXPECT_EQ(rows.bands[0].end, 12);
    // 0 and a number past MAX_WINDOWS name no window and must give an empty record.
    EXPECT_EQ(take_window_changed_rows(0).count, 0);
    EXPECT_EQ(take_window_changed_rows(MAX_WINDOWS + 1).count, 0);
}

}  // namespace
