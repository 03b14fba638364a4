/*
 * Answers the existence questions from file_kind and reads whole files through a local FileReader,
 * whose destructor closes it on each way out. Both overloads empty `bytes` first, so a refused
 * read leaves nothing old in it.
 */
#include "diridodur/platform/system/files.h"

// What every system shares; the system's own calls are in its folder (posix/, ...).

namespace diridodur::platform {

bool file_exists(const std::string& path) { return file_kind(path) != FileKind::missing; }
bool is_regular_file(const std::string& path) { return file_kind(path) == FileKind::regular; }

FileReader::~FileReader() { close_file(*this); }

namespace {

WholeFile read_whole(FileReader& file, bool opened, std::uint64_t limit, std::vector<std::uint8_t>& bytes) {
    if (!opened) return WholeFile::cannot_open;
    if (file.size > limit) return WholeFile::too_large;
    bytes.resize(static_cast<std::size_t>(file.size));
    // The second resize trims to what arrived: a file of 10 bytes cut to 6 after opening gives 6
    // bytes, still as `read`.
    bytes.resize(read_file_bytes(file, bytes.data(), bytes.size()));
    return WholeFile::read;
}

}  // namespace

WholeFile read_whole_file(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    FileReader file;
    return read_whole(file, open_file(path, file), limit, bytes);
}

WholeFile read_whole_file(const std::filesystem::path& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    FileReader file;
    return read_whole(file, open_file(path, file), limit, bytes);
}

}  // namespace diridodur::platform
