// Reads a Windows shortcut (.lnk) the way the desktop does, through the shell's
// IShellLinkW, and writes what starting it would start and the icon it shows, as UTF-8,
// one item a line:
//   <the program's path>
//   <the working folder>
//   <the file the icon comes from: the shortcut's own icon file, or else the program>
//   <the icon's index in that file> <how many icons that file holds>
// The installer's test (tests/windows/installer_test.sh) starts the installed program
// from there. Ends with 0, or 1 and a line on stderr when the file is no shortcut.
//   shortcut_reader.exe SHORTCUT.lnk

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    char buf[4 * MAX_PATH];
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, nullptr, nullptr);
    return n > 0 ? buf : "";
}

int fail(const char* what, HRESULT hr) {
    std::fprintf(stderr, "shortcut_reader: %s (0x%08lx)\n", what, static_cast<unsigned long>(hr));
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shortcut_reader SHORTCUT.lnk\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);  // "\n", not "\r\n", for the shell reading it
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) return fail("COM did not start", hr);
    IShellLinkW* link = nullptr;
    hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                          reinterpret_cast<void**>(&link));
    if (FAILED(hr)) return fail("no shell link object", hr);
    IPersistFile* file = nullptr;
    hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (FAILED(hr)) return fail("the shell link cannot load files", hr);
    hr = file->Load(argv[1], STGM_READ);
    if (FAILED(hr)) return fail("not a shortcut", hr);
    wchar_t target[MAX_PATH] = {};
    wchar_t folder[MAX_PATH] = {};
    hr = link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    if (FAILED(hr) || target[0] == L'\0') return fail("the shortcut names no program", hr);
    hr = link->GetWorkingDirectory(folder, MAX_PATH);
    if (FAILED(hr)) return fail("the shortcut's working folder cannot be read", hr);
    wchar_t icon[MAX_PATH] = {};
    int index = 0;
    hr = link->GetIconLocation(icon, MAX_PATH, &index);
    if (FAILED(hr)) return fail("the shortcut's icon cannot be read", hr);
    // A shortcut that names no icon file shows the first icon of its program.
    const wchar_t* icon_file = icon[0] != L'\0' ? icon : target;
    const UINT icons = ExtractIconExW(icon_file, -1, nullptr, nullptr, 0);
    std::printf("%s\n%s\n%s\n%d %u\n", utf8(target).c_str(), utf8(folder).c_str(), utf8(icon_file).c_str(), index,
                icons);
    file->Release();
    link->Release();
    CoUninitialize();
    return 0;
}
