#pragma once
// What the tests share: a fresh headless desktop per test and exact comparison of
// the window's pixels with reference images.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "diridodur/platform/handles.h"
#include "diridodur/platform/raster/bitmap.h"

namespace test_support {

// Puts the library back to program start (and the working directory back to where the
// test program started), then installs the headless backend on a 1024 x 768 screen.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// Path of a file under the source tree.
std::string source_path(const std::string& relative);

// Compares the pixels exactly with tests/reference/<name>.png. On a mismatch the
// actual image is written beside the build as <name>_err.png and the first differing
// pixel is reported. With DIRIDODUR_UPDATE_REFERENCES=1 in the environment the
// reference is (re)written instead; a missing reference is a failure otherwise.
::testing::AssertionResult matches_reference(const diridodur::platform::Bitmap& actual, const std::string& name);

// An empty folder of this test process's own under the system's temporary folder
// (emptied again on every call).
std::filesystem::path scratch_dir(const std::string& prefix);

using Bytes = std::vector<std::uint8_t>;
void write_file(const std::filesystem::path& p, const Bytes& b);
Bytes read_file(const std::filesystem::path& p);

// A visible frameless window with the default window procedure, its client area w x h
// at (x, y) (its class, named `name`, registered on first use); 0 when none was made.
diridodur::platform::Hwnd open_plain_window(const std::string& name, int x, int y, int w, int h);

// HeadlessTest with such a window, 300 x 200 at (10, 10), and its device context.
class PlainWindowTest : public HeadlessTest {
public:
    static constexpr int W = 300, H = 200;

protected:
    diridodur::platform::Hwnd window = 0;
    diridodur::platform::Hdc dc = 0;
    void SetUp() override;
};

// The colour at (x, y) of the first window's pixels.
diridodur::platform::Color pixel_at(int x, int y);

// The canvas pixels of the picture's drawn area, row after row, and its size (empty,
// 0 x 0, when no picture has the name).
std::vector<diridodur::platform::Color> drawn_pixels(const std::string& name, int& w, int& h);

// Sets an environment variable of this process (for the programs it starts); an
// empty value removes it.
void set_environment(const std::string& name, const std::string& value);

}  // namespace test_support
