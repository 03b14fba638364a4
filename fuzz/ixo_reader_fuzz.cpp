// libFuzzer target for the ixo reader: the input's last bytes choose a load position,
// the size an earlier file left and where the reader's first 64 KiB read ends, the
// rest is the file. Every input must load without a crash or an out-of-bounds access
// and leave its picture registered at the load position.

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // a size before the file sets one, and where it landed
#include "diridodur/platform/system.h"  // the platform's directory, time and dialogs

namespace {

// The file lives in memory; "fuzz.ixo" in a private directory points at it.
struct FuzzFile {
    int fd = -1;
    FuzzFile() {
        fd = ::memfd_create("fuzz.ixo", 0);
        char dir[] = "/tmp/ixo_fuzz_XXXXXX";
        if (fd < 0 || !::mkdtemp(dir)) std::abort();
        const std::string link = std::string(dir) + "/fuzz.ixo";
        if (::symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link.c_str()) != 0) std::abort();
        if (!platform::set_current_directory(dir)) std::abort();
    }
    // Blanks first, which the preamble skips, so the end of the reader's first chunk
    // falls `lead` bytes before the data's end of that chunk.
    void write(std::size_t lead, const std::uint8_t* data, std::size_t size) {
        if (::ftruncate(fd, 0) != 0) std::abort();
        static const std::string blanks(READ_CHUNK, ' ');
        put(0, reinterpret_cast<const std::uint8_t*>(blanks.data()), lead);
        put(lead, data, size);
    }
    void put(std::size_t at, const std::uint8_t* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(at + done));
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }
    static constexpr std::size_t READ_CHUNK = 64 * 1024;  // the reader's read size
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace diridodur;
    static FuzzFile file;
    static int loads = 0;
    FuzzedDataProvider input(data, size);
    const std::int32_t lx = input.ConsumeIntegralInRange<std::int32_t>(-2100, 2100);
    const std::int32_t ly = input.ConsumeIntegralInRange<std::int32_t>(-1300, 1300);
    const std::int32_t w = input.ConsumeIntegral<std::int32_t>();
    const std::int32_t h = input.ConsumeIntegral<std::int32_t>();
    const std::size_t boundary = input.ConsumeIntegralInRange<std::size_t>(0, 4096);
    const std::size_t rest = input.remaining_bytes();
    // The provider takes its integers from the end; the data before them is the file,
    // after blanks that put a chunk's end `boundary` bytes into it (none when 0).
    file.write(boundary == 0 ? 0 : FuzzFile::READ_CHUNK - boundary, data, rest);

    if (++loads % PICTURE_SLOTS == 0) clear_pictures();
    set_ixo_size(w, h);
    set_load_position(lx, ly);
    load_ixo_picture("fuzz");
    if (find_picture("fuzz") == 0) std::abort();  // the picture is always registered
    const PictureRect r = current_picture_rect();
    if (r.x1 != lx || r.y1 != ly) std::abort();
    picture_info("fuzz", "SIZEX");
    (void)get_canvas_pixel(lx + 1, ly + 1);
    return 0;
}
