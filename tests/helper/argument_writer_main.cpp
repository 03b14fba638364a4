// A tiny program the tests start in place of real ones: it writes its argument
// vector, one argument a line (argv[0] first), into the file named by the environment
// variable DIRIDODUR_HELPER_OUT, or onto stdout when that is not set, and exits with
// 0 (3 when it cannot write). With the one argument --descriptors it writes the
// numbers of its open file descriptors instead.

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
