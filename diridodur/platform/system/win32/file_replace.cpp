#include "diridodur/platform/system/file_replace.h"

#include <string>

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {
namespace {

bool write_all(HANDLE h, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const DWORD part = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(h, data, part, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

bool replace_file(const std::filesystem::path& target, const std::uint8_t* data, std::size_t size) {
    if (target.empty() || !target.has_filename()) return false;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
    // GetTempFileNameW makes a file of a name nothing in the folder has.
    wchar_t temporary[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folder.c_str(), L"dd~", 0, temporary) == 0) return false;
    HANDLE h = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = h != INVALID_HANDLE_VALUE;
    if (ok) {
        ok = write_all(h, data, size) && FlushFileBuffers(h);
        ok = CloseHandle(h) && ok;
    }
    // An existing file is replaced in place, keeping its attributes and permissions;
    // otherwise the new file is moved to the name.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (ok && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        ok = ReplaceFileW(target.c_str(), temporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    else if (ok)
        ok = MoveFileExW(temporary, target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temporary);
    return ok;
}

}  // namespace diridodur::platform
