#pragma once
// The base directory for resource files: the working directory at the time the object
// unit was reset (or a skin was loaded), ending with the path separator. Kept here
// rather than with the objects because the system services read it too.

#include <string>
#include <string_view>

namespace diridodur {

// Paths are joined with this where resource paths are written with a backslash.
inline constexpr char PATH_SEPARATOR = '/';

const std::string& base_directory();

// Stores `directory` with the separator appended unless it already ends with one
// ("/" or a backslash, which file opening accepts as a separator too).
void set_base_directory(std::string directory);

// base_directory() + "Resources/": where skins and pointer files live.
std::string resource_directory();

// Back to no base directory at all, as before the first reset of the object unit.
void reset_base_directory();

}  // namespace diridodur
