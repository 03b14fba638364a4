#pragma once
// Where this system keeps its shared libraries.

#include <string>

namespace diridodur::platform {

// The folder the C library was loaded from (on Debian for example
// /lib/x86_64-linux-gnu), without a trailing separator; "/usr/lib" if that cannot
// be told.
std::string system_directory();

}  // namespace diridodur::platform
