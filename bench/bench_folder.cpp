/*
 * Creates an empty folder named after the prefix and the process id, enters it, and on destruction
 * returns to the earlier directory before deleting the folder.
 */
#include "bench/bench_folder.h"

#include <filesystem>

#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system.h"

namespace bench_support {

BenchFolder::BenchFolder(const std::string& prefix) {
    previous = diridodur::platform::current_directory();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(diridodur::platform::current_process_id()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    dir = folder.string();
    diridodur::platform::set_current_directory(dir);
}

BenchFolder::~BenchFolder() {
    // Windows does not remove a process's current directory, so leaving it comes first.
    diridodur::platform::set_current_directory(previous);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace bench_support
