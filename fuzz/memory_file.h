#pragma once
// The shape every reader target shares: the file a reader opens lives in memory, and
// `<name>` in a private temporary directory (made the current one) points at it. The
// input's last bytes (taken first through FuzzedDataProvider) choose the call's other
// arguments; the bytes before them are the file.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "diridodur/platform/system.h"  // the platform's directory, time and dialogs

namespace fuzz_support {

struct MemoryFile {
    int fd = -1;
    explicit MemoryFile(const std::string& name) {
        fd = ::memfd_create(name.c_str(), 0);
        char dir[] = "/tmp/reader_fuzz_XXXXXX";
        if (fd < 0 || !::mkdtemp(dir)) std::abort();
        const std::string link = std::string(dir) + "/" + name;
        if (::symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link.c_str()) != 0) std::abort();
        if (!platform::set_current_directory(dir)) std::abort();
    }
    void write(const std::uint8_t* data, std::size_t size) {
        if (::ftruncate(fd, 0) != 0) std::abort();
        put(0, data, size);
    }
    // Bytes at `at` of the file, which grows to hold them.
    void put(std::size_t at, const std::uint8_t* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(at + done));
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }
};

}  // namespace fuzz_support
