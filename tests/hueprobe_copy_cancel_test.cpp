// Copying the colour to the clipboard with Ctrl+C (and Shift or Alt), and Escape
// ending a space-bar pick, in hueprobe driven as a person would.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "diridodur/diridodur.h"
#include "diridodur/platform/display/backend.h"  // the display seam itself
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/window/input_state.h"  // virtual-key codes and input state
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs
#include "tests/support.h"
#include "hueprobe/colour_copy.h"
#include "hueprobe/hueprobe.h"

namespace {

namespace hl = diridodur::platform::headless;
using namespace diridodur;
using Strings = std::vector<std::string>;

constexpr int SPACE = diridodur::platform::VK_SPACE, CTRL = diridodur::platform::VK_CONTROL, SHIFT = diridodur::platform::VK_SHIFT,
              ALT = diridodur::platform::VK_MENU, ESCAPE = diridodur::platform::VK_ESCAPE, KEY_C = 'C';
constexpr Color RED = 0x0000FF, WHITE = 0xFFFFFF;
// The swatch, with its edge, of the 200 x 300 window.
constexpr int SWATCH_X1 = 20, SWATCH_Y1 = 200, SWATCH_X2 = 180, SWATCH_Y2 = 220;

// The window as it was at each flash of the swatch: taken when the flash's wait starts.
struct FlashWatch {
    void (*headless_sleep)(std::uint32_t) = nullptr;
    std::vector<diridodur::platform::Bitmap> shots;
};
FlashWatch flash_watch;

void sleep_watching_flashes(std::uint32_t ms) {
    if (ms == hueprobe::FLASH_MS) flash_watch.shots.push_back(hl::window_pixels());
    flash_watch.headless_sleep(ms);
}

std::string hex_byte(std::int32_t v) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(v) & 0xFF);
    return text;
}

bool on_swatch_edge(int x, int y) {
    const bool inside = x >= SWATCH_X1 && x <= SWATCH_X2 && y >= SWATCH_Y1 && y <= SWATCH_Y2;
    return inside && (x == SWATCH_X1 || x == SWATCH_X2 || y == SWATCH_Y1 || y == SWATCH_Y2);
}

class HueprobeCopyCancel : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(diridodur::platform::set_current_directory(test_support::source_path("resources")));
        flash_watch = FlashWatch{};
        diridodur::platform::Backend b = diridodur::platform::backend();
        flash_watch.headless_sleep = b.sleep_ms;
        b.sleep_ms = sleep_watching_flashes;
        diridodur::platform::set_backend(b);
    }
    static void click_at(int x, int y) {
        hl::move_pointer(x, y);
        hl::wait_ms(60);
        hl::press_button(1);
        hl::wait_ms(150);
        hl::release_button(1);
        hl::wait_ms(60);
    }
    static void tap(int vk) {
        hl::press_key(vk);
        hl::wait_ms(30);
        hl::release_key(vk);
        hl::wait_ms(30);
    }
    // Modifiers held down, the key tapped, the modifiers let go in reverse order.
    static void chord(std::vector<int> modifiers, int vk) {
        for (int m : modifiers) {
            hl::press_key(m);
            hl::wait_ms(20);
        }
        tap(vk);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) {
            hl::release_key(*m);
            hl::wait_ms(20);
        }
        hl::wait_ms(100);
    }
    static void type_into_red(const std::vector<int>& keys) {
        click_at(100, 25);
        tap(diridodur::platform::VK_BACK);
        for (int vk : keys) tap(vk);
        tap(diridodur::platform::VK_RETURN);
        hl::wait_ms(200);
    }
    static void pick_at(int x, int y) {
        hl::move_pointer(60, 250);
        hl::wait_ms(60);
        tap(SPACE);
        hl::move_pointer(x, y);
        hl::wait_ms(60);
        tap(SPACE);
        hl::wait_ms(200);
    }
    static Color at(const diridodur::platform::Bitmap& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.width + x]; }
};

TEST_F(HueprobeCopyCancel, EachCopyKeyPutsItsReadoutOnTheClipboardAndFlashesTheSwatch) {
    pick_at(120, 240);
    chord({CTRL}, KEY_C);
    hl::capture();  // after the flash
    chord({CTRL, SHIFT}, KEY_C);
    chord({CTRL, ALT}, KEY_C);
    click_at(93, 281);  // Exit
    ASSERT_EQ(hueprobe::run(), 0);

    const std::string html = object_value("HTML"), rgb = object_value("RGB"), opengl = object_value("OPENGL");
    ASSERT_EQ(html.size(), 7u);
    EXPECT_NE(html, "#FFFFFF");  // a colour of the palette, not the window's outside
    EXPECT_EQ(hl::clipboard_texts(), (Strings{html, rgb, opengl}));

    ASSERT_EQ(flash_watch.shots.size(), 3u);
    ASSERT_EQ(hl::captures().size(), 1u);
    const diridodur::platform::Bitmap &flash = flash_watch.shots[0], &after = hl::captures()[0];
    const Color swatch = at(after, 100, 210);
    EXPECT_EQ(html, "#" + hex_byte(red_of(swatch)) + hex_byte(green_of(swatch)) + hex_byte(blue_of(swatch)));
    int frame = 0, other = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            if (on_swatch_edge(x, y)) {
                frame += at(flash, x, y) == WHITE;
                EXPECT_EQ(at(after, x, y), swatch) << x << "," << y;
            } else {
                other += at(flash, x, y) != at(after, x, y);
            }
        }
    EXPECT_EQ(frame, 2 * (SWATCH_X2 - SWATCH_X1 + 1) + 2 * (SWATCH_Y2 - SWATCH_Y1 - 1));
    EXPECT_EQ(other, 0);  // only the edge flashes
}

// Quick hands and keyboard macros: the whole chord reaches the program at once, while
// its loop rests. Ctrl (and Shift) count as they were at the C, not as they are now.
TEST_F(HueprobeCopyCancel, AChordThatArrivesAllAtOnceCopiesAsAHeldOneDoes) {
    type_into_red({'2', '5', '5'});
    for (const std::vector<int>& keys : {std::vector<int>{CTRL, KEY_C}, std::vector<int>{CTRL, SHIFT, KEY_C}}) {
        hl::start_burst();
        for (int vk : keys) hl::press_key(vk);
        for (auto vk = keys.rbegin(); vk != keys.rend(); ++vk) hl::release_key(*vk);
        hl::end_burst();
        hl::wait_ms(200);
    }
    click_at(93, 281);  // Exit
    ASSERT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(hl::clipboard_texts(), (Strings{"#FF0000", "255,0,0"}));
}

TEST_F(HueprobeCopyCancel, CtrlCWhileTypingInABoxTypesAsAlwaysAndCopiesNothing) {
    click_at(100, 25);
    tap(diridodur::platform::VK_BACK);
    tap('5');
    chord({CTRL}, KEY_C);       // text entry types the names of both keys
    chord({CTRL, ALT}, KEY_C);  // Alt makes C a system key, which types nothing
    tap(diridodur::platform::VK_RETURN);
    hl::wait_ms(200);
    // Modifiers alone afterwards: the C typed into the box must not count now.
    chord({CTRL}, diridodur::platform::VK_SHIFT);
    chord({CTRL, ALT}, diridodur::platform::VK_SHIFT);
    click_at(93, 281);  // Exit
    ASSERT_EQ(hueprobe::run(), 0);
    EXPECT_EQ(object_value("RED"), "5controlccontrol");
    EXPECT_TRUE(hl::clipboard_texts().empty());
    EXPECT_TRUE(flash_watch.shots.empty());
}

TEST_F(HueprobeCopyCancel, EscapeDuringAPickPutsBackTheColourBeforeIt) {
    type_into_red({'2', '5', '5'});
    hl::move_pointer(60, 250);
    hl::wait_ms(60);
    hl::capture();  // before the pick
    tap(SPACE);
    hl::move_pointer(120, 240);
    hl::wait_ms(60);
    hl::capture();  // while picking
    tap(ESCAPE);
    hl::wait_ms(200);
    hl::capture();  // after Escape
    chord({CTRL}, KEY_C);
    click_at(93, 281);  // Exit
    ASSERT_EQ(hueprobe::run(), 0);

    ASSERT_EQ(hl::captures().size(), 3u);
    const diridodur::platform::Bitmap &before = hl::captures()[0], &picking = hl::captures()[1], &after = hl::captures()[2];
    EXPECT_EQ(at(before, 100, 210), RED);
    EXPECT_NE(at(picking, 100, 210), RED);  // the swatch followed the pointer
    EXPECT_EQ(at(picking, 100, 210), at(before, 120, 240));
    int differing = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) differing += before.pixels[i] != after.pixels[i];
    EXPECT_EQ(differing, 0);  // the window is as it was before the pick
    EXPECT_EQ(object_value("RED"), "255");
    EXPECT_EQ(object_value("GREEN"), "0");
    EXPECT_EQ(object_value("RGB"), "255,0,0");
    EXPECT_EQ(object_value("HTML"), "#FF0000");
    EXPECT_EQ(hl::clipboard_texts(), Strings{"#FF0000"});  // the colour the tool holds is the one before
}

}  // namespace
