#include <cstdio>

int main() {
    std::fprintf(stderr, "hueprobe: no display backend yet\n");
    return 1;
}
