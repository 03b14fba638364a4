#pragma once
// The readers' loaders by file name, for load_picture_file: the file is opened by the
// name the caller gave (extension as written), the picture named `name`.

#include <filesystem>
#include <string>

namespace diridodur {

// load_bmp_picture and load_ixo_picture read name + ".bmp" and name + ".ixo"; these
// read `file` instead and name the picture `name`. Messages name `file`.
void load_bmp_file(const std::string& file, const std::string& name);
void load_ixo_file(const std::string& file, const std::string& name);

// load_png_picture for a file whose name in messages, and whose picture name (without
// the extension), is `shown`.
void load_png_file(const std::filesystem::path& file, const std::string& shown);

}  // namespace diridodur
