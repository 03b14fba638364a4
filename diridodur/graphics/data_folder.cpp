#include "diridodur/graphics/data_folder.h"
#include "diridodur/graphics/data_folder_internal.h"

#include <filesystem>
#include <system_error>

namespace diridodur {

std::string installed_data_folder(const std::string& name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || name.empty()) return "";
    const std::filesystem::path folder = program.parent_path().parent_path() / "share" / name;
    return std::filesystem::is_directory(folder, error) ? folder.string() : "";
}

bool enter_data_folder(const std::string& name, const std::string& marker) {
    std::error_code error;
    if (std::filesystem::exists(marker, error)) return true;
    const std::string folder = installed_data_folder(name);
    if (folder.empty()) return false;
    std::filesystem::current_path(folder, error);
    return !error && std::filesystem::exists(marker, error);
}

}  // namespace diridodur
