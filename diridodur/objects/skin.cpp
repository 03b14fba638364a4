#include "diridodur/objects/skin.h"

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"  // load_skin makes its folder the base directory
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/message_box.h"
#include "diridodur/objects/skin_internal.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/system/held_directory.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {

const std::array<const char*, SKIN_PIECES> SKIN_PIECE_NAMES = {
    "btnl1",      "btnl2",        "btnl3",          "wnddn",       "wndup",        // 1-5
    "wndlt",      "wndrt",        "chkl1",          "chkl2",       "chkl3",        // 6-10
    "btns1",      "btns2",        "btns3",          "chks1",       "chks2",        // 11-15
    "chks3",      "downleft",     "downmiddle",     "downright",   "middleleft",   // 16-20
    "middleright", "upleft",      "upmiddle2",      "upmiddle",    "upright",      // 21-25
    "uptransection", "btnminimize", "btnmaximize",  "btnexit",     "up2middle",    // 26-30
    "middle2left", "up2transection", "down2left",   "up2left",                     // 31-34
};

namespace {

// A new row of pieces starts once the next piece would start this far right.
constexpr std::int32_t ROW_END = 1821;

std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The working folder, held open. The base is "./" for a folder whose name cannot be
// read or held as library text, which means something only from the working folder
// itself: every skin folder is entered from there, and the way back needs no name.
struct Home {
    platform::HeldDirectory held = platform::hold_current_directory();
    std::string base;
    ~Home() {
        go_back();
        platform::release_directory(held);
    }
    void go_back() const {
        if (!platform::return_to_directory(held) && platform::is_absolute_path(base))
            platform::set_current_directory(base);
    }
};

// Makes `folder` (a path from the base) the current directory; when it cannot be
// entered, says so.
bool enter_folder(const std::string& folder, const Home& home) {
    home.go_back();
    if (platform::set_current_directory(folder)) return true;
    home.go_back();
    message_box("Error", "Could not open skin folder " + folder, "OK", "!", "application");
    return false;
}

}  // namespace

Color skin_color_key() { return make_color(123, 123, 0); }

void load_skin(const std::string& skin) {
    Home home;
    set_base_directory(platform::current_directory());
    home.base = base_directory();
    const std::string skin_dir = resource_directory() + skin + PATH_SEPARATOR;
    const std::string window_dir = skin_dir + "Window" + PATH_SEPARATOR;
    // Both folders are tried before anything is loaded, so a skin that lacks one adds
    // no piece at all.
    if (!enter_folder(skin_dir, home) || !enter_folder(window_dir, home) || !enter_folder(skin_dir, home)) return;
    set_transparent_color(skin_color_key());
    std::int32_t x = 1, y = 1, row_height = 1;
    for (std::int32_t k = 1; k <= SKIN_PIECES; ++k) {
        const std::string piece = SKIN_PIECE_NAMES[static_cast<std::size_t>(k - 1)];
        set_load_position(wrap(std::int64_t{x} + 1), wrap(std::int64_t{y} + 1));
        if (k == FIRST_WINDOW_PIECE && !enter_folder(window_dir, home)) return;  // it went away since the check
        load_ixo_picture(piece);
        const std::int32_t size_y = picture_info(piece, "sizey");
        if (size_y > row_height) row_height = size_y;
        x = wrap(std::int64_t{x} + picture_info(piece, "sizex") + 2);
        if (x >= ROW_END) {
            x = 1;
            y = wrap(std::int64_t{y} + row_height + 2);
        }
    }
    set_load_position(1, wrap(std::int64_t{y} + row_height + 2));
}

}  // namespace diridodur
