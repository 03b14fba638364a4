#pragma once
// Files as the library reads them: the whole of a small file at once, or a large one a
// part at a time. Paths are library text ("\" or "/" between folders); this is where a
// name becomes the desktop's, for every file the library opens. A program's own path
// (std::filesystem::path) reaches its file by its native name, in any script. Only
// plain files are read: a folder or a device is never a picture.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace diridodur::platform {

// What a path names, asked without opening it.
enum class FileKind { missing, regular, other };
FileKind file_kind(const std::string& path);
bool file_exists(const std::string& path);  // anything: a file, a folder, a device
bool is_regular_file(const std::string& path);

enum class WholeFile {
    read,         // every byte there was (a file cut short meanwhile: the bytes read)
    cannot_open,  // missing, unreadable or not a plain file
    too_large,    // more than the limit; nothing was read
};
// The whole of a plain file of at most `limit` bytes into `bytes` (emptied first).
WholeFile read_whole_file(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes);
WholeFile read_whole_file(const std::filesystem::path& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes);

// A plain file open for reading from its start; closed when it goes out of scope.
struct FileReader {
    std::intptr_t handle = -1;  // the system's; -1 while closed
    std::uint64_t size = 0;     // the file's size when it was opened

    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();
};

// False, with the reader closed, for anything but a plain file that can be read.
bool open_file(const std::string& path, FileReader& file);
// The same by the path's native name (UTF-8 bytes on POSIX systems, UTF-16 on Windows).
bool open_file(const std::filesystem::path& path, FileReader& file);


// Up to n bytes at the reading position; fewer only at the end of the file or on an
// error (0 then, and also on a closed reader).
std::size_t read_file_bytes(FileReader& file, void* out, std::size_t n);

// Fills the parts one after the other, as one read where the system can; false when
// the file ends (or fails) first.
struct FilePart {
    void* data = nullptr;
    std::size_t size = 0;
};
bool read_file_parts(FileReader& file, const FilePart* parts, std::size_t count);

// Moves the reading position to `offset` bytes from the start.
bool seek_file(FileReader& file, std::uint64_t offset);

void close_file(FileReader& file);

}  // namespace diridodur::platform
