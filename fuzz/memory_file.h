#pragma once
// The shape every reader target shares: the file a reader opens, `<name>` in a private
// temporary directory made the current one, rewritten for every input. The input's
// last bytes (taken first through FuzzedDataProvider) choose the call's other
// arguments; the bytes before them are the file.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "diridodur/platform/system/process.h"
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace fuzz_support {

struct MemoryFile {
    std::filesystem::path dir, file;
    explicit MemoryFile(const std::string& name) {
        static int made = 0;
        dir = std::filesystem::temp_directory_path() /
              ("reader_fuzz_" + std::to_string(diridodur::platform::current_process_id()) + "_" + std::to_string(++made));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (!std::filesystem::create_directory(dir, ec)) std::abort();
        file = dir / name;
        std::ofstream(file, std::ios::binary);
        if (!diridodur::platform::set_current_directory(dir.string())) std::abort();
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::uint8_t* data, std::size_t size) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    // Bytes at `at` of the file, which grows to hold them.
    void put(std::size_t at, const std::uint8_t* data, std::size_t size) {
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(at));
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
};

}  // namespace fuzz_support
