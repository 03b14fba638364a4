#pragma once
// Inside the library: the kind of picture file a program's path names, by its
// extension in any case. Not installed.

#include <filesystem>

namespace diridodur {

enum class PictureKind { jpeg, png, bmp, other };

PictureKind picture_kind(const std::filesystem::path& file);

}  // namespace diridodur
