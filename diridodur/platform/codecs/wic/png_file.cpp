// PNG reading and writing on Windows, through the Windows Imaging Component.
#include "diridodur/platform/codecs/png_file.h"

#include "diridodur/platform/system/files.h"

#include "diridodur/platform/codecs/wic/wic.h"
#include "diridodur/platform/system/win32/wide_text.h"

// Last: its macros would rename the platform's own constants above.
#include "diridodur/platform/system/win32/windows_api.h"

namespace diridodur::platform {
namespace {

constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool is_png(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < sizeof SIGNATURE) return false;
    for (std::size_t i = 0; i < sizeof SIGNATURE; ++i)
        if (data[i] != SIGNATURE[i]) return false;
    return true;
}

// The chunks run whole from the signature to an IEND chunk: a file cut short anywhere
// is refused, even where the decoder would show the rows it got.
bool chunks_complete(const std::uint8_t* data, std::size_t size) {
    std::size_t at = sizeof SIGNATURE;
    while (size - at >= 12) {
        const std::uint64_t length = std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16 |
                                     std::uint64_t{data[at + 2]} << 8 | data[at + 3];
        if (length > size - at - 12) return false;
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D';
        at += 12 + static_cast<std::size_t>(length);
        if (end) return true;
    }
    return false;
}

bool read_file(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (LONGLONG{1} << 30);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size();
    }
    CloseHandle(f);
    return ok;
}

// The byte of the header that says whether the rows are interlaced: after the
// signature, the chunk's length and name, width, height, depth, colour type,
// compression and filter.
constexpr std::size_t INTERLACE_AT = 28;

}  // namespace

PngRead read_png_rows(const std::filesystem::path& path, const PngRowSink& sink) {
    std::vector<std::uint8_t> bytes;
    if (read_whole_file(path, std::uint64_t{1} << 30, bytes) != WholeFile::read) return PngRead::cannot_open;
    if (!is_png(bytes.data(), bytes.size()) || !chunks_complete(bytes.data(), bytes.size()) ||
        bytes.size() <= INTERLACE_AT)
        return PngRead::damaged;
    // Bounded as on Linux, where an interlaced picture is held whole.
    const std::uint64_t w = std::uint64_t{bytes[16]} << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19];
    const std::uint64_t h = std::uint64_t{bytes[20]} << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23];
    if (bytes[INTERLACE_AT] != 0 && w * h > PNG_INTERLACED_PIXELS) return PngRead::too_large;
    switch (win32::wic_decode_rows(bytes.data(), bytes.size(), 1000000, sink)) {
        case win32::WicResult::ok: return PngRead::read;
        case win32::WicResult::refused: return PngRead::refused;
        case win32::WicResult::cannot_start: return PngRead::cannot_open;
        case win32::WicResult::too_large: return PngRead::too_large;
        default: return PngRead::damaged;
    }
}

bool write_png(const std::string& path, const Bitmap& bmp) {
    std::wstring wide;
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.width > MAX_BITMAP_SIDE || bmp.height > MAX_BITMAP_SIDE ||
        bmp.pixels.size() != static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height) ||
        !win32::utf8_to_wide(path, wide))
        return false;
    const bool ok = win32::wic_write_png(wide, bmp.width, bmp.height, bmp.pixels.data());
    if (!ok) DeleteFileW(wide.c_str());  // no half-written file left behind
    return ok;
}

bool read_png(const std::string& path, Bitmap& out) {
    out = Bitmap{};
    std::wstring wide;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> argb;
    std::int32_t w = 0, h = 0;
    if (!win32::utf8_to_wide(path, wide) || !read_file(wide, bytes) || !decode_png(bytes.data(), bytes.size(),
                                                                                   MAX_BITMAP_SIDE, w, h, argb))
        return false;
    win32::swap_red_blue(argb.data(), argb.size());
    for (std::uint32_t& c : argb) c &= 0x00FFFFFFu;  // alpha dropped
    out.width = w;
    out.height = h;
    out.pixels = std::move(argb);
    return true;
}

bool decode_png(const std::uint8_t* data, std::size_t size, std::int32_t max_side, std::int32_t& width,
                std::int32_t& height, std::vector<std::uint32_t>& argb) {
    width = 0;
    height = 0;
    argb.clear();
    if (!is_png(data, size) || max_side <= 0 || !chunks_complete(data, size)) return false;
    std::int32_t w = 0, h = 0;
    if (win32::wic_decode(data, size, max_side, 0, 0, w, h, nullptr, &argb) != win32::WicResult::ok) {
        argb.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace diridodur::platform
