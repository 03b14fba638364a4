// Starting other programs on Windows: CreateProcessW with a command line, never through
// cmd.exe. An argument vector is joined by the quoting rules the C runtime's start-up
// code splits by, so every program reads back the arguments it was given.
#include "diridodur/platform/system/process.h"

#include <array>

#include "diridodur/platform/system/system_services.h"
#include "diridodur/platform/system/win32/wide_text.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"
#include <shellapi.h>

namespace diridodur::platform {
namespace {

// Started programs whose handles are still open; closed once they have ended.
constexpr std::size_t MAX_CHILDREN = 64;

struct ProcessState {
    std::array<HANDLE, MAX_CHILDREN> children{};
};
ProcessState ps;

void collect_ended() {
    for (HANDLE& h : ps.children)
        if (h != nullptr && WaitForSingleObject(h, 0) != WAIT_TIMEOUT) {
            CloseHandle(h);
            h = nullptr;
        }
}

void remember(HANDLE h) {
    for (HANDLE& slot : ps.children)
        if (slot == nullptr) {
            slot = h;
            return;
        }
    CloseHandle(h);  // a full table: the program runs on unwatched
}

// One argument as the C runtime splits it back: quoted when it is empty or holds a
// blank or a quote; backslashes doubled only where a quote follows them.
void append_argument(std::wstring& line, const std::wstring& arg) {
    if (!line.empty()) line += L' ';
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        line += c;
    }
    line.append(2 * slashes, L'\\');
    line += L'"';
}

bool command_line_of(const std::vector<std::string>& argv, std::wstring& line) {
    if (argv.empty() || argv[0].empty()) return false;
    line.clear();
    for (const std::string& a : argv) {
        std::wstring wide;
        if (!win32::utf8_to_wide(a, wide)) return false;
        append_argument(line, wide);
    }
    return true;
}

// Starts the line; with `out` the program's stdout is that handle (inherited alone).
bool create(std::wstring line, std::int32_t show, HANDLE out, PROCESS_INFORMATION& pi) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    if (out != nullptr) {
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = out;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    pi = PROCESS_INFORMATION{};
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, out != nullptr ? TRUE : FALSE, 0, nullptr, nullptr,
                          &si, &pi) != 0;
}

bool start_line(const std::wstring& line, const std::vector<std::string>& argv, std::int32_t show) {
    collect_ended();
    PROCESS_INFORMATION pi{};
    const bool started = !line.empty() && create(line, show, nullptr, pi);
    if (started) {
        CloseHandle(pi.hThread);
        remember(pi.hProcess);
    }
    system_services().program_started(argv, show, started ? static_cast<std::int32_t>(pi.dwProcessId) : 0);
    return started;
}

}  // namespace

bool start_program(const std::vector<std::string>& argv, std::int32_t show) {
    std::wstring line;
    if (!command_line_of(argv, line)) line.clear();
    return start_line(line, argv, show);
}

bool start_command_line(const std::string& command_line, const std::vector<std::string>& argv, std::int32_t show) {
    std::wstring line;
    if (!win32::utf8_to_wide(command_line, line)) line.clear();
    return start_line(line, argv, show);
}

void open_in_file_manager(const std::string& path) {
    std::wstring wide;
    if (path.empty() || !win32::utf8_to_wide(path, wide)) return;
    ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool run_for_output(const std::vector<std::string>& argv, std::string& output, int& exit_code, std::size_t limit) {
    output.clear();
    exit_code = -1;
    std::wstring line;
    if (!command_line_of(argv, line)) return false;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return false;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);  // the program gets the write end only
    PROCESS_INFORMATION pi{};
    const bool started = create(line, SW_HIDE, write_end, pi);
    CloseHandle(write_end);
    if (!started) {
        CloseHandle(read_end);
        return false;
    }
    CloseHandle(pi.hThread);
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(read_end, buf, sizeof buf, &n, nullptr) && n > 0) {
        const std::size_t room = limit - std::min(limit, output.size());
        output.append(buf, std::min<std::size_t>(room, n));
    }
    CloseHandle(read_end);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    const bool ok = GetExitCodeProcess(pi.hProcess, &code) != 0;
    CloseHandle(pi.hProcess);
    if (!ok) return false;
    exit_code = static_cast<int>(code);
    return true;
}

bool wait_for_program(std::int32_t pid, int& exit_code) {
    if (pid <= 0) return false;
    HANDLE h = nullptr;
    for (HANDLE& slot : ps.children)
        if (slot != nullptr && GetProcessId(slot) == static_cast<DWORD>(pid)) {
            h = slot;
            slot = nullptr;
        }
    if (h == nullptr) return false;  // not a program this one started
    DWORD code = 0;
    const bool ok = WaitForSingleObject(h, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(h, &code) != 0;
    CloseHandle(h);
    if (!ok) return false;
    exit_code = static_cast<int>(code);
    return true;
}

std::uint32_t current_process_id() { return GetCurrentProcessId(); }

void reset_process_state() {
    collect_ended();
    for (HANDLE& h : ps.children)
        if (h != nullptr) CloseHandle(h);
    ps = ProcessState{};
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide) {
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
        return args;
    }
    for (int i = 1; i < n; ++i) args.push_back(win32::wide_to_utf8(wide[i]));
    LocalFree(wide);
    return args;
}

std::filesystem::path running_program_file() {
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
}

}  // namespace diridodur::platform
