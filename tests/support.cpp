/*
 * Puts each test on a freshly reset library with the headless display, then lets it read back what
 * was drawn and compare it. The base fixture's SetUp does the reset and the install; the
 * plain-window fixture runs it first and adds a window and its device context. Drawn output is
 * read as single pixels, as a picture's rectangle, or as a whole bitmap checked against a stored
 * PNG. The remaining helpers handle scratch folders, whole files and environment variables.
 */
#include "tests/support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "diridodur/objects/library_reset.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/display/headless/headless.h"
#include "diridodur/platform/codecs/png_file.h"
#include "diridodur/platform/raster/device_context.h"
#include "diridodur/platform/system/process.h"
#include "diridodur/platform/window/window.h"

namespace test_support {

void HeadlessTest::SetUp() {
    // Tests that change the working directory must not change it for the next one.
    static const std::filesystem::path start_directory = std::filesystem::current_path();
    // The static is initialised once, at the first SetUp in the process, so every later test
    // returns to the directory that was current then.
    std::filesystem::current_path(start_directory);
    diridodur::reset_library();
    diridodur::platform::headless::install();
}

std::string source_path(const std::string& relative) { return std::string(DIRIDODUR_SOURCE_DIR) + "/" + relative; }

#ifdef _WIN32
namespace {

// The sizes are compared too, because a 2x3 and a 3x2 picture can hold the same six pixels in the
// same order.
bool same_pixels(const diridodur::platform::Bitmap& a, const diridodur::platform::Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace
#endif

// Windows draws text with GDI's glyphs, which may differ from FreeType's by a pixel:
// a picture with text may have a Windows variant in tests/reference/windows/. Every
// other picture is the Linux one, pixel for pixel.
::testing::AssertionResult matches_reference(const diridodur::platform::Bitmap& actual, const std::string& name) {
    const std::string linux_path = source_path("tests/reference/" + name + ".png");
#ifdef _WIN32
    const std::string windows_path = source_path("tests/reference/windows/" + name + ".png");
    const bool has_variant = std::filesystem::exists(windows_path);
    const std::string reference_path = has_variant ? windows_path : linux_path;
#else
    const std::string reference_path = linux_path;
#endif
    const char* update = std::getenv("DIRIDODUR_UPDATE_REFERENCES");
    // In update mode nothing is judged: the picture just drawn becomes the reference and the
    // assertion succeeds. Only the exact value "1" turns this on.
    if (update && std::string(update) == "1") {
#ifdef _WIN32
        // A variant only where the picture differs from the Linux one.
        diridodur::platform::Bitmap linux_picture;
        // Removing a variant that is no longer needed makes later runs fall back to the Linux
        // picture. If the Linux picture cannot be read, the drawing is stored as a variant.
        if (diridodur::platform::read_png(linux_path, linux_picture) && same_pixels(linux_picture, actual)) {
            if (has_variant) std::filesystem::remove(windows_path);
            return ::testing::AssertionSuccess() << "same as " << linux_path;
        }
        std::filesystem::create_directories(std::filesystem::path(windows_path).parent_path());
        const std::string& write_path = windows_path;
#else
        const std::string& write_path = linux_path;
#endif
        if (!diridodur::platform::write_png(write_path, actual))
            return ::testing::AssertionFailure() << "cannot write " << write_path;
        return ::testing::AssertionSuccess() << "updated " << write_path;
    }
    const std::string err_path = std::string(DIRIDODUR_BINARY_DIR) + "/" + name + "_err.png";
    diridodur::platform::Bitmap expected;
    if (!diridodur::platform::read_png(reference_path, expected)) {
        diridodur::platform::write_png(err_path, actual);
        return ::testing::AssertionFailure() << "no reference image " << reference_path << " (actual written to "
                                             << err_path << "; set DIRIDODUR_UPDATE_REFERENCES=1 to create it)";
    }
    // This must come before the pixel loop, which indexes both bitmaps with the actual picture's
    // width and height and could run past the end of a smaller reference.
    if (expected.width != actual.width || expected.height != actual.height) {
        diridodur::platform::write_png(err_path, actual);
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " differs from the reference's "
                                             << expected.width << "x" << expected.height << "; actual written to " << err_path;
    }
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            // Rows are stored one after another: in a picture 200 wide, (3, 2) is index 403.
            const std::size_t i = static_cast<std::size_t>(y) * actual.width + x;
            if (actual.pixels[i] != expected.pixels[i]) {
                // The comparison stops at the first differing pixel in reading order, but the
                // whole picture is written for viewing.
                diridodur::platform::write_png(err_path, actual);
                std::ostringstream os;
                // Coordinates are switched to decimal and colours back to hex; without the switch,
                // x = 16 would be printed as 10.
                os << std::hex << "first difference at (" << std::dec << x << ", " << y << "): actual 0x" << std::hex
                   << actual.pixels[i] << ", reference 0x" << expected.pixels[i] << "; actual written to " << err_path;
                return ::testing::AssertionFailure() << os.str();
            }
        }
    return ::testing::AssertionSuccess();
}

// The process id keeps test programs running side by side out of each other's folders. Within one
// process the same prefix gives the same path, so a second call with it deletes what the first
// caller put there.
std::filesystem::path scratch_dir(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(diridodur::platform::current_process_id()));
    // Empty every time: a folder left by an earlier run whose process had the same id
    // would otherwise hand this test its files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void write_file(const std::filesystem::path& p, const Bytes& b) {
    // Binary mode keeps Windows from turning each newline byte into two bytes.
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A file that cannot be opened gives an empty result, just as an empty file does; a test that must
// tell them apart has to check for existence itself.
Bytes read_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

diridodur::platform::Hwnd open_plain_window(const std::string& name, int x, int y, int w, int h) {
    using namespace diridodur::platform;
    WindowClass wc;
    wc.name = name;
    wc.proc = def_window_proc;
    register_class(wc);  // refused when registered already, which will do as well
    // The name serves as both class name and title. A popup window has no frame, so w and h are
    // the size of the drawing area itself.
    return create_window(0, name, name, WS_POPUP | WS_VISIBLE, x, y, w, h);
}

void PlainWindowTest::SetUp() {
    HeadlessTest::SetUp();
    window = open_plain_window("plain", 10, 10, W, H);
    // A failed ASSERT returns from SetUp at once, so no device context is requested for a window
    // that was not created.
    ASSERT_NE(window, 0);
    dc = diridodur::platform::get_dc(window);
    ASSERT_NE(dc, 0);
}

diridodur::platform::Color pixel_at(int x, int y) {
    const diridodur::platform::Bitmap& b = diridodur::platform::headless::window_pixels();
    // Checked before indexing: a point outside the window yields the marker colour instead of a
    // read beyond the pixel array.
    if (!diridodur::platform::contains(b, x, y)) return diridodur::platform::INVALID_COLOR;
    return b.pixels[static_cast<std::size_t>(y) * b.width + x];
}

void set_environment(const std::string& name, const std::string& value) {
#ifdef _WIN32
    // The value is UTF-8, as the tests spell names; an empty one removes the variable.
    const std::filesystem::path n(std::u8string(name.begin(), name.end())), v(std::u8string(value.begin(), value.end()));
    _wputenv_s(n.c_str(), v.c_str());
#else
    // setenv with an empty value would leave the variable defined, so it is removed instead, which
    // matches the Windows branch. The final 1 replaces a value already set.
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
#endif
}

std::vector<diridodur::platform::Color> drawn_pixels(const std::string& name, int& w, int& h) {
    std::vector<diridodur::platform::Color> out;
    // An unknown picture therefore leaves both sizes 0 along with the empty result.
    w = h = 0;
    if (diridodur::find_picture(name) == 0) return out;
    // find_picture has to come first, since this call takes no name and answers for the current
    // picture.
    const diridodur::PictureRect r = diridodur::current_picture_rect();
    // Both corners belong to the rectangle, hence the + 1: x1 = 5 and x2 = 7 give a width of 3,
    // and the loops below read canvas columns 6 to 8, shifted by one for get_canvas_pixel.
    w = r.x2 - r.x1 + 1;
    h = r.y2 - r.y1 + 1;
    for (int y = r.y1 + 1; y <= r.y2 + 1; ++y)
        for (int x = r.x1 + 1; x <= r.x2 + 1; ++x) out.push_back(diridodur::get_canvas_pixel(x, y));
    return out;
}

}  // namespace test_support
