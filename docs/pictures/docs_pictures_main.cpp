// Writes the guide's pictures: docs_pictures <folder> (the docs target passes
// docs/images). Renders headless, so it needs no display.

#include <cstdio>
#include <exception>
#include <string>

#include "docs/pictures/doc_pictures.h"
#include "diridodur/platform/codecs/png_file.h"  // pictures as PNG files

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
        return 2;
    }
    int failed = 0;
    for (const docs::DocPicture& picture : docs::doc_pictures()) {
        const std::string path = std::string(argv[1]) + "/" + picture.file;
        try {
            if (diridodur::platform::write_png(path, picture.render())) {
                std::printf("wrote %s\n", path.c_str());
                continue;
            }
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", picture.file, e.what());
        }
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}
