#pragma once
// Inside the library, beside data_folder.h: the data folder's path, which entering it
// works out. Not installed: programs see only the public header.

#include "diridodur/graphics/data_folder.h"

namespace diridodur {

// <folder of the running program>/../share/<name>, or "" when that folder does not exist.
std::string installed_data_folder(const std::string& name);

}  // namespace diridodur
