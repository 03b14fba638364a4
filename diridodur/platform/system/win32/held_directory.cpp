// The working folder held on Windows: its wide name (whatever the code page can hold)
// and an open handle to it, which keeps the folder from being removed or renamed
// meanwhile. Windows changes folders by name only, so the way back is the held name.
#include "diridodur/platform/system/held_directory.h"

#include <array>
#include <string>
#include <vector>

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {
namespace {

// Folders held at once; a skin load holds one, nested loads a few more.
constexpr std::size_t MAX_HELD = 16;

struct Held {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring name;
};

struct HeldState {
    std::array<Held, MAX_HELD> held;
};
HeldState hs;

}  // namespace

HeldDirectory hold_current_directory() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return HeldDirectory{};
    std::vector<wchar_t> buf(size + 1);
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
    if (n == 0 || n >= buf.size()) return HeldDirectory{};
    for (std::size_t i = 0; i < hs.held.size(); ++i) {
        Held& h = hs.held[i];
        if (!h.name.empty()) continue;
        // Others may read and write in it, but not remove it.
        h.handle = CreateFileW(buf.data(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        h.name.assign(buf.data(), n);
        return HeldDirectory{static_cast<int>(i)};
    }
    return HeldDirectory{};  // a full table: nothing held
}

bool return_to_directory(const HeldDirectory& held) {
    if (held.fd < 0 || static_cast<std::size_t>(held.fd) >= hs.held.size()) return false;
    const Held& h = hs.held[static_cast<std::size_t>(held.fd)];
    return !h.name.empty() && SetCurrentDirectoryW(h.name.c_str()) != 0;
}

void release_directory(HeldDirectory& held) {
    if (held.fd >= 0 && static_cast<std::size_t>(held.fd) < hs.held.size()) {
        Held& h = hs.held[static_cast<std::size_t>(held.fd)];
        if (h.handle != INVALID_HANDLE_VALUE) CloseHandle(h.handle);
        h = Held{};
    }
    held.fd = -1;
}

}  // namespace diridodur::platform
