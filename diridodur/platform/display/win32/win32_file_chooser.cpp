// Open and save choosers are the desktop's own (GetOpenFileNameW, GetSaveFileNameW),
// with the start folder, the suggested name and the file kinds of the request.
#include <string>
#include <vector>

#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/system/win32/wide_text.h"
#include "diridodur/platform/display/win32/win32_parts.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#include <commdlg.h>

namespace diridodur::platform::win32 {
namespace {

// The longest path the chooser can answer, with its terminator.
constexpr std::size_t PATH_CAPACITY = 32768;

std::wstring wide(const std::string& utf8) {
    std::wstring w;
    utf8_to_wide(utf8, w);
    return w;
}

// "Name\0*.a;*.b\0All files\0*.*\0\0": pairs of a name and its patterns.
std::wstring filter_of(const FileRequest& r) {
    if (r.patterns.empty()) return std::wstring(L"All files\0*.*\0", 14);
    std::wstring f = wide(r.filter_name.empty() ? std::string("Files") : r.filter_name);
    f.push_back(L'\0');
    for (std::size_t i = 0; i < r.patterns.size(); ++i) {
        if (i > 0) f.push_back(L';');
        f += wide(r.patterns[i]);
    }
    f.push_back(L'\0');
    f += std::wstring(L"All files\0*.*\0", 14);
    return f;
}

}  // namespace

bool choose_file(const FileRequest& request, std::string& path, std::uint32_t& error) {
    error = 0;
    // The program is ending: the chooser counts as cancelled.
    if (end_requested()) return false;
    std::vector<wchar_t> buffer(PATH_CAPACITY, L'\0');
    const std::wstring suggested = wide(request.file_name);
    if (request.save && suggested.size() < PATH_CAPACITY) suggested.copy(buffer.data(), suggested.size());
    std::wstring folder = wide(request.folder);
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    const std::wstring title = wide(request.title.empty() ? std::string(request.save ? "Save" : "Open") : request.title);
    const std::wstring filter = filter_of(request) + L'\0';
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog_owner();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.c_str();
    // The program's own working folder stays where it was, whatever folder was browsed.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                (request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    dialog_ended();
    if (!chosen) {
        error = CommDlgExtendedError();  // 0 after a cancel; the codes are the chooser's own
        return false;
    }
    path = wide_to_utf8(buffer.data());
    return !path.empty();
}

bool open_file(const std::string& title, std::string& path, std::uint32_t& error) {
    FileRequest request;
    request.title = title;
    return choose_file(request, path, error);
}

}  // namespace diridodur::platform::win32
