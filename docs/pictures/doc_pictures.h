#pragma once
// The guide's pictures: each one a file name under docs/images/ and the function that
// renders it headless. The docs target writes them; a test renders them again and
// compares them with the committed files.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "diridodur/platform/raster/bitmap.h"

namespace docs {

struct DocPicture {
    const char* file;  // under docs/images/
    std::function<diridodur::platform::Bitmap()> render;
};

// Every picture of the guide and the README, in a fixed order.
const std::vector<DocPicture>& doc_pictures();

// A render that cannot finish says why.
struct RenderFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first window of a program: its main function runs headless in `folder`
// (relative to the source tree; "" keeps the working directory) against a script of
// what a person does first (`script`, scripting with diridodur/testing.h; none: the
// pointer moves to the screen's bottom-right corner and rests there 200 ms), then the
// picture is taken and the window closed. Throws RenderFailed when the run does not
// go through.
diridodur::platform::Bitmap app_screen(const std::function<int()>& app_main, const std::string& folder,
                            const std::function<void()>& script = {});

// Path of a file under the source tree.
std::string source_path(const std::string& relative);

}  // namespace docs
