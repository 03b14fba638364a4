/*
 * Takes a program's picture by queueing its input first and then running its main function against
 * that queue, in another working directory if a folder is given.
 */
#include "docs/pictures/doc_pictures.h"

#include <filesystem>

#include "diridodur/testing.h"

namespace docs {

std::string source_path(const std::string& relative) { return std::string(DOCS_SOURCE_DIR) + "/" + relative; }

diridodur::platform::Bitmap app_screen(const std::function<int()>& app_main, const std::string& folder,
                            const std::function<void()>& script) {
    namespace dt = diridodur::testing;
    const std::filesystem::path start = std::filesystem::current_path();
    if (!folder.empty()) std::filesystem::current_path(source_path(folder));
    dt::start_scenario();
    if (script) {
        script();
    } else {
        dt::move_to(1023, 767);  // the pointer rests in the screen's corner, as in a screenshot
        dt::wait(200);
    }
    // Only queued here: the index is valid once run_app has played the steps, hence the range
    // check before captures[shot].
    const std::size_t shot = dt::capture();
    dt::close_window();
    const dt::RunResult result = dt::run_app(app_main);
    // Goes back before the check, so that RenderFailed leaves the directory restored.
    std::filesystem::current_path(start);
    const auto& captures = diridodur::platform::headless::captures();
    if (!result.ok() || shot >= captures.size()) throw RenderFailed("the program's run failed: " + result.report());
    return captures[shot];
}

}  // namespace docs
