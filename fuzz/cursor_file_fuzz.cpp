// libFuzzer target for the pointer-file parser: the whole input is the file. Parsing
// the bytes and loading the file must agree, and a parsed image must be within the
// side limit with one pixel per position; a refused one leaves nothing behind.

#include <cstdint>
#include <cstdlib>

#include "fuzz/memory_file.h"
#include "diridodur/platform/codecs/cursor_file.h"  // pointer files as the platform reads them

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_support::MemoryFile file("fuzz.cur");
    file.write(data, size);

    diridodur::platform::CursorImage parsed;
    const bool ok = diridodur::platform::parse_cursor(data, size, parsed);
    if (ok) {
        if (parsed.width <= 0 || parsed.height <= 0 || parsed.width > diridodur::platform::MAX_CURSOR_SIDE ||
            parsed.height > diridodur::platform::MAX_CURSOR_SIDE)
            std::abort();
        if (parsed.argb.size() != static_cast<std::size_t>(parsed.width) * static_cast<std::size_t>(parsed.height))
            std::abort();
    } else if (!parsed.argb.empty() || parsed.width != 0 || parsed.height != 0) {
        std::abort();
    }

    diridodur::platform::CursorImage loaded;
    if (diridodur::platform::load_cursor_file("fuzz.cur", loaded) != ok) std::abort();
    if (ok && (loaded.width != parsed.width || loaded.height != parsed.height || loaded.hot_x != parsed.hot_x ||
               loaded.hot_y != parsed.hot_y || loaded.argb != parsed.argb))
        std::abort();
    return 0;
}
