/*
 * Holds one process-wide directory string, so a reference from base_directory() shows later
 * changes too.
 */
#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"

#include <utility>

namespace diridodur {
namespace {

struct BaseDirectoryState {
    std::string directory;
};
BaseDirectoryState bd;

}  // namespace

const std::string& base_directory() { return bd.directory; }

void set_base_directory(std::string directory) {
    // The empty check must come first, since back() on an empty string is undefined; an empty name
    // becomes the separator alone.
    if (directory.empty() || (directory.back() != '/' && directory.back() != '\\'))  // either ends a folder
        directory.push_back(PATH_SEPARATOR);
    bd.directory = std::move(directory);
}

void reset_base_directory() { bd = BaseDirectoryState{}; }

std::string resource_directory() { return bd.directory + "Resources" + PATH_SEPARATOR; }

}  // namespace diridodur
