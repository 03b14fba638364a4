/*
 * Reads regular files through a raw descriptor kept in the FileReader, where a negative handle
 * means closed. Reads and seeks share the descriptor's own offset, so calls on one reader carry on
 * from where the last one stopped. A reader can be opened again without closing it first, and
 * closing it twice does no harm.
 */
#include "diridodur/platform/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include "diridodur/platform/system/system.h"

namespace diridodur::platform {
namespace {

constexpr std::size_t PARTS_PER_CALL = 64;  // far below any system's IOV_MAX

int fd_of(const FileReader& file) { return static_cast<int>(file.handle); }

}  // namespace

FileKind file_kind(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as regular; any failure, a
    // dangling link or a forbidden folder included, reports missing.
    if (::stat(native_path(path).c_str(), &info) != 0) return FileKind::missing;
    return S_ISREG(info.st_mode) ? FileKind::regular : FileKind::other;
}

bool open_file(const std::string& path, FileReader& file) { return open_file(std::filesystem::path(native_path(path)), file); }

bool open_file(const std::filesystem::path& path, FileReader& file) {
    // Closing first means that a failed open leaves the reader closed, not still on its old file.
    close_file(file);
    // Non-blocking, so that a named pipe does not hang the open; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    file.handle = fd;
    file.size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

std::size_t read_file_bytes(FileReader& file, void* out, std::size_t n) {
    if (file.handle < 0) return 0;
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd_of(file), static_cast<std::uint8_t*>(out) + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        // End of file and a read error both stop here; the caller sees only a short count.
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

bool read_file_parts(FileReader& file, const FilePart* parts, std::size_t count) {
    if (file.handle < 0) return count == 0;
    std::array<iovec, PARTS_PER_CALL> vec;
    std::size_t next = 0;  // the first part not yet in vec
    std::size_t n = 0;     // parts in vec, the first maybe partly filled already
    for (;;) {
        // Tops up the free slots. Empty parts are left out, since a readv of nothing but empty
        // parts returns 0, which below means failure.
        while (n < vec.size() && next < count) {
            if (parts[next].size > 0) vec[n++] = iovec{parts[next].data, parts[next].size};
            ++next;
        }
        if (n == 0) return true;
        const ssize_t r = ::readv(fd_of(file), vec.data(), static_cast<int>(n));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        // With parts of 10, 20 and 30 bytes and r = 25, the first is full and done drops to 15;
        // the second then continues 15 bytes in with 5 left.
        std::size_t done = static_cast<std::size_t>(r);
        std::size_t full = 0;
        while (full < n && done >= vec[full].iov_len) done -= vec[full++].iov_len;
        std::copy(vec.begin() + static_cast<std::ptrdiff_t>(full), vec.begin() + static_cast<std::ptrdiff_t>(n),
                  vec.begin());
        n -= full;
        if (n > 0) {
            vec[0].iov_base = static_cast<std::uint8_t*>(vec[0].iov_base) + done;
            vec[0].iov_len -= done;
        }
    }
}

bool seek_file(FileReader& file, std::uint64_t offset) {
    // A larger offset would turn negative in the cast to off_t.
    if (file.handle < 0 || offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
    return ::lseek(fd_of(file), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

void close_file(FileReader& file) {
    if (file.handle >= 0) ::close(fd_of(file));
    file.handle = -1;
    file.size = 0;
}

}  // namespace diridodur::platform
