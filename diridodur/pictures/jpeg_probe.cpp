#include "diridodur/pictures/jpeg_probe.h"

#include <cstring>

#include "diridodur/platform/system/files.h"
#include "diridodur/pictures/jpeg_probe_internal.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {
namespace {

struct ProbeState {
    std::int32_t width = 0, height = 0;
};
ProbeState ps;

std::int32_t big_endian16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
std::int32_t little_endian16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// Start-of-frame codes are 0xC0 to 0xCF except DHT (C4), JPG (C8) and DAC (CC).
bool is_frame(std::uint8_t code) { return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC; }

// Baseline, extended and progressive, with Huffman or arithmetic coding.
bool is_decodable_frame(std::uint8_t code) {
    return code == 0xC0 || code == 0xC1 || code == 0xC2 || code == 0xC9 || code == 0xCA;
}

JpegFrame fail(JpegProbe status) { return JpegFrame{status, 0, 0, 0, false}; }

// Only plain files count: a directory or a device cannot be a picture. A file that
// shrank meanwhile is judged by what was read.
JpegProbe read_outcome(platform::WholeFile read) {
    switch (read) {
        case platform::WholeFile::read: return JpegProbe::found;
        case platform::WholeFile::too_large: return JpegProbe::file_too_large;
        case platform::WholeFile::cannot_open: break;
    }
    return JpegProbe::cannot_open;
}

JpegFrame probe_bytes(JpegProbe read, const std::vector<std::uint8_t>& bytes) {
    const JpegFrame frame = read == JpegProbe::found ? find_jpeg_frame(bytes.data(), bytes.size()) : fail(read);
    ps.width = frame.width;
    ps.height = frame.height;
    return frame;
}

}  // namespace

JpegFrame find_jpeg_frame(const std::uint8_t* d, std::size_t n) {
    if (d == nullptr || n < 2 || d[0] != 0xFF || d[1] != 0xD8) return fail(JpegProbe::not_jpeg);
    const bool reversed = n >= 10 && std::memcmp(d + 6, "FIFJ", 4) == 0;
    std::size_t pos = 2;
    for (;;) {
        // A marker is 0xFF, any number of fill bytes 0xFF, then its code. Other bytes
        // before it are skipped, as the decoder skips them.
        while (pos < n && d[pos] != 0xFF) ++pos;
        while (pos < n && d[pos] == 0xFF) ++pos;
        if (pos >= n) return fail(JpegProbe::ends_early);
        const std::uint8_t code = d[pos++];
        // A stuffed zero, TEM and the restart markers have no segment.
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;
        if (code == 0xD8) return fail(JpegProbe::damaged);                          // a second start of image
        if (code == 0xD9 || code == 0xDA) return fail(JpegProbe::no_frame);         // end, or image data unframed
        if (n - pos < 2) return fail(JpegProbe::ends_early);
        const std::size_t length = static_cast<std::size_t>(big_endian16(d + pos));  // counts itself
        if (length < 2) return fail(JpegProbe::damaged);
        if (is_frame(code)) {
            if (!is_decodable_frame(code)) return fail(JpegProbe::unsupported_frame);
            // length (2), sample precision (1), height (2), width (2)
            if (n - pos < 7) return fail(JpegProbe::ends_early);
            if (d[pos + 2] != 8) return fail(JpegProbe::unsupported_frame);
            const auto read16 = reversed ? little_endian16 : big_endian16;
            const std::int32_t components = n - pos > 7 ? d[pos + 7] : 0;
            return JpegFrame{JpegProbe::found, read16(d + pos + 5), read16(d + pos + 3), components,
                             code == 0xC2 || code == 0xCA};
        }
        if (n - pos < length) return fail(JpegProbe::ends_early);
        pos += length;
    }
}

std::uint64_t jpeg_decode_memory(const JpegFrame& frame) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(frame.width) * static_cast<std::uint64_t>(frame.height);
    const std::uint64_t coefficients = frame.progressive ? pixels * static_cast<std::uint64_t>(frame.components) : 0;
    return 4 * pixels + 2 * coefficients;
}

JpegFrame probe_jpeg_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return probe_bytes(read_outcome(platform::read_whole_file(path, JPEG_MEMORY_LIMIT, bytes)), bytes);
}

JpegFrame probe_jpeg_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    return probe_bytes(read_outcome(platform::read_whole_file(path, JPEG_MEMORY_LIMIT, bytes)), bytes);
}

void probe_jpeg_size(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    probe_jpeg_file(path, bytes);
}

std::int32_t jpeg_width() { return ps.width; }
std::int32_t jpeg_height() { return ps.height; }

void reset_jpeg_probe_state() { ps = ProbeState{}; }

}  // namespace diridodur
