#pragma once
// Inside the library, beside jpeg_probe.h: the frame walk, the memory limits and the
// file probe the JPEG reader works with, and the module's reset. Not installed:
// programs see only the public header.

#include <filesystem>

#include "diridodur/pictures/jpeg_probe.h"

namespace diridodur {

// Neither a JPEG file nor a decoded image may take more memory than this.
inline constexpr std::uint64_t JPEG_MEMORY_LIMIT = std::uint64_t{256} << 20;

enum class JpegProbe {
    found,              // a frame header the decoder can decode, 8-bit samples
    cannot_open,        // missing, unreadable or not a plain file
    file_too_large,     // more than JPEG_MEMORY_LIMIT bytes
    not_jpeg,           // no start-of-image marker at its start
    ends_early,         // the file ends before the frame header is complete
    damaged,            // a broken marker sequence
    no_frame,           // image data or the end of the image before any frame header
    unsupported_frame,  // lossless, hierarchical or not 8-bit
};

struct JpegFrame {
    JpegProbe status = JpegProbe::no_frame;
    std::int32_t width = 0, height = 0;  // 0 unless found
    std::int32_t components = 0;         // colour components of a found frame
    bool progressive = false;            // the decoder keeps every coefficient at once
};

// The memory decoding the frame takes at most: the decoded colours and, for a
// progressive frame, the coefficients of every component at full resolution.
std::uint64_t jpeg_decode_memory(const JpegFrame& frame);

// The frame of the JPEG bytes. When bytes 6 to 9 are "FIFJ" (the JFIF identifier
// reversed) the size fields are taken little-endian.
JpegFrame find_jpeg_frame(const std::uint8_t* data, std::size_t size);

// Reads the file into `bytes`, finds its frame and stores its size as the probe's
// answer (0 x 0 when no frame was found).
JpegFrame probe_jpeg_file(const std::string& path, std::vector<std::uint8_t>& bytes);
JpegFrame probe_jpeg_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Whether a probed frame can be decoded: found, not empty, within the memory limit.
inline bool jpeg_frame_decodable(const JpegFrame& frame) {
    return frame.status == JpegProbe::found && frame.width > 0 && frame.height > 0 &&
           jpeg_decode_memory(frame) <= JPEG_MEMORY_LIMIT;
}

// Back to the program-start size 0 x 0.
void reset_jpeg_probe_state();

}  // namespace diridodur
