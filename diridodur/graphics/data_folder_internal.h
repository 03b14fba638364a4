#pragma once
// Inside the library, beside data_folder.h: the data folder's path, which entering it
// works out. Not installed: programs see only the public header.

#include <filesystem>

#include "diridodur/graphics/data_folder.h"

namespace diridodur {

// <folder of `program`>/../share/<name>, or empty when that folder does not exist. The
// layout is the same on every system: Windows' installer and zip put the programs in
// bin\ and their data in share\ beside it, as a Linux prefix does.
std::filesystem::path installed_data_folder(const std::filesystem::path& program, const std::string& name);

}  // namespace diridodur
