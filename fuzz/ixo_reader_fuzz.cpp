// libFuzzer target for the ixo reader: the input's last bytes choose a load position,
// the size an earlier file left and where the reader's first 64 KiB read ends, the
// rest is the file. Every input must load without a crash or an out-of-bounds access
// and leave its picture registered at the load position.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/memory_file.h"
#include "diridodur/pictures/ixo_reader.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/pictures/picture_store_internal.h"  // a size before the file sets one, and where it landed
#include "diridodur/platform/system/system.h"  // the platform's directory, time and dialogs

namespace {

struct FuzzFile {
    fuzz_support::MemoryFile file{"fuzz.ixo"};
    // Blanks first, which the preamble skips, so the end of the reader's first chunk
    // falls `lead` bytes before the data's end of that chunk.
    void write(std::size_t lead, const std::uint8_t* data, std::size_t size) {
        static const std::string blanks(READ_CHUNK, ' ');
        file.write(reinterpret_cast<const std::uint8_t*>(blanks.data()), lead);
        file.put(lead, data, size);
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
