#include "diridodur/platform/system/system_directory.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>

namespace diridodur::platform {

std::string system_directory() {
    Dl_info info{};
    // A function of the C library that no sanitizer wraps tells where the dynamic
    // loader found the library.
    if (dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info) != 0 && info.dli_fname) {
        const std::string file = info.dli_fname;
        const std::size_t slash = file.rfind('/');
        if (slash != std::string::npos && slash > 0) return file.substr(0, slash);
    }
    return "/usr/lib";
}

}  // namespace diridodur::platform
