/*
 * Finds the data folder from the running program's own path and makes it the working directory.
 */
#include "diridodur/graphics/data_folder.h"
#include "diridodur/graphics/data_folder_internal.h"

#include <system_error>

#include "diridodur/platform/system/process.h"

namespace diridodur {

std::filesystem::path installed_data_folder(const std::filesystem::path& program, const std::string& name) {
    if (program.empty() || name.empty()) return {};
    std::error_code error;
    // For /opt/x/bin/app the two parents give /opt/x, so the result is /opt/x/share/ plus the
    // name.
    const std::filesystem::path folder = program.parent_path().parent_path() / "share" / name;
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

bool enter_data_folder(const std::string& name, const std::string& marker) {
    std::error_code error;
    if (std::filesystem::exists(marker, error)) return true;
    const std::filesystem::path folder = installed_data_folder(platform::running_program_file(), name);
    if (folder.empty()) return false;
    std::filesystem::current_path(folder, error);
    // The change of folder stays even when the marker is missing there and the answer is false.
    return !error && std::filesystem::exists(marker, error);
}

}  // namespace diridodur
