#include "diridodur/graphics/data_folder.h"
#include "diridodur/graphics/data_folder_internal.h"

#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace diridodur {

std::filesystem::path running_program_file() {
#ifdef _WIN32
    // Wide characters, so a program installed under any folder name finds itself; the
    // buffer grows until the whole name fits (paths reach 32767 characters).
    std::wstring name(MAX_PATH, L'\0');
    while (name.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return name;
        }
        name.resize(name.size() * 2);
    }
    return {};
#else
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
#endif
}

std::filesystem::path installed_data_folder(const std::filesystem::path& program, const std::string& name) {
    if (program.empty() || name.empty()) return {};
    std::error_code error;
    const std::filesystem::path folder = program.parent_path().parent_path() / "share" / name;
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

bool enter_data_folder(const std::string& name, const std::string& marker) {
    std::error_code error;
    if (std::filesystem::exists(marker, error)) return true;
    const std::filesystem::path folder = installed_data_folder(running_program_file(), name);
    if (folder.empty()) return false;
    std::filesystem::current_path(folder, error);
    return !error && std::filesystem::exists(marker, error);
}

}  // namespace diridodur
