// Files on Windows: names converted from the library's code page to UTF-16 and opened
// with the wide-character calls, so every name the library can spell reaches its file.
#include "diridodur/platform/system/files.h"

#include <algorithm>

#include "diridodur/platform/system/win32/wide_text.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {
namespace {

// Either separator, as the library's paths use both.
std::wstring wide_path(const std::string& path) {
    std::wstring w = win32::library_to_wide(path);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

HANDLE handle_of(const FileReader& file) { return reinterpret_cast<HANDLE>(file.handle); }

}  // namespace

FileKind file_kind(const std::string& path) {
    if (path.empty()) return FileKind::missing;
    const DWORD attributes = GetFileAttributesW(wide_path(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Devices (NUL, CON) have no attributes but exist.
        HANDLE h = CreateFileW(wide_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FileKind::missing;
        CloseHandle(h);
        return FileKind::other;
    }
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ? FileKind::other
                                                                                  : FileKind::regular;
}

bool open_file(const std::string& path, FileReader& file) {
    close_file(file);
    if (path.empty()) return false;
    return open_file(std::filesystem::path(wide_path(path)), file);
}

bool open_file(const std::filesystem::path& path, FileReader& file) {
    close_file(file);
    if (path.empty()) return false;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // Only plain files: a device or a pipe is never a picture.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size) || size.QuadPart < 0) {
        CloseHandle(h);
        return false;
    }
    file.handle = reinterpret_cast<std::intptr_t>(h);
    file.size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

std::size_t read_file_bytes(FileReader& file, void* out, std::size_t n) {
    if (file.handle == -1) return 0;
    std::size_t got = 0;
    while (got < n) {
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - got, 1u << 30));
        DWORD r = 0;
        if (!ReadFile(handle_of(file), static_cast<std::uint8_t*>(out) + got, ask, &r, nullptr) || r == 0) break;
        got += r;
    }
    return got;
}

// Windows has no scattered read for ordinary handles; the parts are read one by one.
bool read_file_parts(FileReader& file, const FilePart* parts, std::size_t count) {
    if (file.handle == -1) return count == 0;
    for (std::size_t i = 0; i < count; ++i)
        if (read_file_bytes(file, parts[i].data, parts[i].size) != parts[i].size) return false;
    return true;
}

bool seek_file(FileReader& file, std::uint64_t offset) {
    if (file.handle == -1 || offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
    LARGE_INTEGER to{}, now{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(handle_of(file), to, &now, FILE_BEGIN) && now.QuadPart == to.QuadPart;
}

void close_file(FileReader& file) {
    if (file.handle != -1) CloseHandle(handle_of(file));
    file.handle = -1;
    file.size = 0;
}

}  // namespace diridodur::platform
