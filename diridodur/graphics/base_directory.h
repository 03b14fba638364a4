#pragma once
// The base directory for resource files: the working directory at the time the object
// unit was reset (or a skin was loaded), ending with the path separator. Kept here
// rather than with the objects because the system services read it too.

#include <string>
#include <string_view>

namespace diridodur {

// Paths are joined with the system's own separator where resource paths are written
// with a backslash.
#ifdef _WIN32
inline constexpr char PATH_SEPARATOR = '\\';
#else
inline constexpr char PATH_SEPARATOR = '/';
#endif

const std::string& base_directory();

// base_directory() + "Resources" and the separator: where skins and pointer files live.
std::string resource_directory();

}  // namespace diridodur
