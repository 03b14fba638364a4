// A tiny program the tests start in place of real ones: it writes its argument
// vector, one argument a line (argv[0] first), into the file named by the environment
// variable DIRIDODUR_HELPER_OUT, or onto stdout when that is not set, and exits with
// 0 (3 when it cannot write). With the one argument --descriptors it writes the
// numbers of its open file descriptors instead.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
// Windows hands a program its command line in UTF-16: the arguments are written as
// UTF-8, so a test sees exactly what the program was given.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // "\n", not "\r\n", as on Linux
    const wchar_t* out = _wgetenv(L"DIRIDODUR_HELPER_OUT");  // a name of any characters
    std::FILE* f = out ? _wfopen(out, L"wb") : stdout;
    if (!f) return 3;
    for (int i = 0; i < argc; ++i) {
        char buf[4096];
        const int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, buf, sizeof buf, nullptr, nullptr);
        std::fprintf(f, "%s\n", n > 0 ? buf : "");
    }
    return std::fclose(f) == 0 ? 0 : 3;
}
#else
#include <dirent.h>

int main(int argc, char** argv) {
    const char* out = std::getenv("DIRIDODUR_HELPER_OUT");
    std::FILE* f = out ? std::fopen(out, "w") : stdout;
    if (!f) return 3;
    if (argc == 2 && std::strcmp(argv[1], "--descriptors") == 0) {
        DIR* d = opendir("/proc/self/fd");
        if (!d) return 3;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.' || std::atoi(e->d_name) == dirfd(d)) continue;
            if (out && std::atoi(e->d_name) == fileno(f)) continue;
            std::fprintf(f, "%s\n", e->d_name);
        }
        closedir(d);
    } else {
        for (int i = 0; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    }
    return std::fclose(f) == 0 ? 0 : 3;
}
#endif
