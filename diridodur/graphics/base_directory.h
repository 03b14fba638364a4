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

// base_directory() + "Resources/": where skins and pointer files live.
std::string resource_directory();

}  // namespace diridodur
