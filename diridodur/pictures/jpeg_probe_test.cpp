/*
 * Tests the search for the JPEG frame header and the memory estimate on files put together in
 * memory. Small builders make marker segments and frame headers, join() strings them into a file,
 * and find_jpeg_frame walks the bytes. No picture is decoded, so the headers need no image data
 * behind them and can claim extreme sizes.
 */
#include "diridodur/pictures/jpeg_probe.h"
#include "diridodur/pictures/jpeg_probe_internal.h"

#include <gtest/gtest.h>

#include <vector>

namespace diridodur {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A marker segment: FF, code, length (counting itself), payload.
Bytes segment(std::uint8_t code, const Bytes& payload) {
    // The length field counts its own two bytes but not the marker; a nine-byte frame payload
    // gives 11.
    const std::size_t n = payload.size() + 2;
    Bytes b{0xFF, code, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// A frame header payload: precision, height, width, one component.
Bytes frame(std::uint16_t width, std::uint16_t height, std::uint8_t precision = 8) {
    // Height stands before width in a frame header, the reverse of the parameters here. The
    // trailing bytes are the component count 1 and that component's id, sampling factors and
    // quantisation table.
    return Bytes{precision, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                 static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0};
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes SOI{0xFF, 0xD8};
// Directly behind SOI its identifier lands on file bytes 6 to 9: two bytes of SOI, two of marker,
// two of length. The reversed-identifier test depends on that.
const Bytes JFIF = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});

// Each row is one file with the outcome expected. Where a row has the 640 x 480 header after
// something else, the result tells whether the walk passed over that part or stopped at it.
TEST(JpegProbe, WalksMarkerSegmentsToTheImagesOwnFrameHeader) {
    struct Case {
        const char* what;
        Bytes file;
        JpegProbe status;
        std::int32_t width, height;
    };
    const Bytes sof0 = segment(0xC0, frame(640, 480));
    // Bytes that look like a frame header of 16 x 16, inside another segment.
    const Bytes fake = {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x10};
    // In the row with fill and stray bytes, 12 is skipped, FF FF 01 is a filled marker without a
    // segment, FF D3 is a restart marker, 00 is stray and FF 00 is a stuffed zero; the walk then
    // meets the real header. The header cut inside its size has six bytes after its code where
    // seven are needed. A zero height counts as found here because the walk only reports it;
    // jpeg_frame_decodable turns it down later.
    const Case cases[] = {
        {"baseline after JFIF", join({SOI, JFIF, sof0}), JpegProbe::found, 640, 480},
        {"frame header inside an APP1 segment comes first",
         join({SOI, segment(0xE1, join({Bytes{'E', 'x', 'i', 'f', 0, 0}, SOI, segment(0xC0, frame(160, 120))})), sof0}),
         JpegProbe::found, 640, 480},
        {"marker bytes inside a comment", join({SOI, segment(0xFE, fake), sof0}), JpegProbe::found, 640, 480},
        {"progressive", join({SOI, segment(0xC2, frame(33, 7))}), JpegProbe::found, 33, 7},
        {"extended", join({SOI, segment(0xC1, frame(1, 2))}), JpegProbe::found, 1, 2},
        {"arithmetic", join({SOI, segment(0xC9, frame(3, 4))}), JpegProbe::found, 3, 4},
        {"arithmetic progressive", join({SOI, segment(0xCA, frame(5, 6))}), JpegProbe::found, 5, 6},
        {"DHT, JPG and DAC are no frames",
         join({SOI, segment(0xC4, {0}), segment(0xC8, {0}), segment(0xCC, {0}), sof0}), JpegProbe::found, 640, 480},
        {"fill bytes, stray bytes, TEM and RST before a marker",
         join({SOI, Bytes{0x12, 0xFF, 0xFF, 0x01, 0xFF, 0xD3, 0x00, 0xFF, 0x00}, sof0}), JpegProbe::found, 640, 480},
        {"largest size", join({SOI, segment(0xC0, frame(65535, 65535))}), JpegProbe::found, 65535, 65535},
        {"zero height is reported as found", join({SOI, segment(0xC0, frame(8, 0))}), JpegProbe::found, 8, 0},
        {"image data before any frame", join({SOI, JFIF, segment(0xDA, {1, 1, 0}), sof0}), JpegProbe::no_frame, 0, 0},
        {"end of image before any frame", join({SOI, JFIF, Bytes{0xFF, 0xD9}, sof0}), JpegProbe::no_frame, 0, 0},
        {"lossless", join({SOI, segment(0xC3, frame(8, 8))}), JpegProbe::unsupported_frame, 0, 0},
        {"hierarchical", join({SOI, segment(0xC5, frame(8, 8))}), JpegProbe::unsupported_frame, 0, 0},
        {"12-bit samples", join({SOI, segment(0xC1, frame(8, 8, 12))}), JpegProbe::unsupported_frame, 0, 0},
        {"second start of image", join({SOI, SOI, sof0}), JpegProbe::damaged, 0, 0},
        {"segment length below 2", join({SOI, Bytes{0xFF, 0xE0, 0x00, 0x01}, sof0}), JpegProbe::damaged, 0, 0},
        {"segment longer than the file", join({SOI, Bytes{0xFF, 0xE0, 0x40, 0x00, 1, 2, 3}}), JpegProbe::ends_early, 0, 0},
        {"frame header cut inside its size", join({SOI, Bytes{0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02}}),
         JpegProbe::ends_early, 0, 0},
        {"only the start of image", SOI, JpegProbe::ends_early, 0, 0},
        {"marker code missing", join({SOI, Bytes{0xFF, 0xFF}}), JpegProbe::ends_early, 0, 0},
        {"no start of image", join({Bytes{0xFF, 0xD9}, sof0}), JpegProbe::not_jpeg, 0, 0},
        {"one byte", Bytes{0xFF}, JpegProbe::not_jpeg, 0, 0},
        {"empty", Bytes{}, JpegProbe::not_jpeg, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the empty file data() may be null, which the function answers with not_jpeg before
        // reading anything.
        const JpegFrame f = find_jpeg_frame(c.file.data(), c.file.size());
        EXPECT_EQ(f.status, c.status);
        // Refused files must report 0 x 0, even where the header holds a readable size, as in the
        // lossless row.
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
    }
}

// The two bytes of each size differ, so the order in which they are read shows in the result. The
// same file is probed before and after the change.
TEST(JpegProbe, ReversedIdentifierTakesTheSizeLittleEndian) {
    Bytes file = join({SOI, JFIF, segment(0xC0, frame(0x0102, 0x0304))});
    JpegFrame f = find_jpeg_frame(file.data(), file.size());
    EXPECT_EQ(f.width, 0x0102);
    EXPECT_EQ(f.height, 0x0304);
    // Overwrites the identifier in place; the segment length and the size bytes stay as they are.
    file[6] = 'F', file[7] = 'I', file[8] = 'F', file[9] = 'J';
    f = find_jpeg_frame(file.data(), file.size());
    EXPECT_EQ(f.status, JpegProbe::found);
    // The stored bytes 01 02 are now read low byte first, which gives 0x0201.
    EXPECT_EQ(f.width, 0x0201);
    EXPECT_EQ(f.height, 0x0403);
}

// A progressive decode holds the coefficients beside the colours, so it can pass the memory limit
// at a size where a baseline frame does not.
TEST(JpegProbe, ProgressiveFramesNeedMemoryForEveryCoefficient) {
    const Bytes baseline = join({SOI, segment(0xC0, frame(4000, 3000))});
    const Bytes progressive = join({SOI, segment(0xC2, frame(4000, 3000))});  // one component
    // 4000 x 3000 is 12 million pixels at four bytes of colour, 48 million bytes in total.
    EXPECT_EQ(jpeg_decode_memory(find_jpeg_frame(baseline.data(), baseline.size())), 4u * 12'000'000);
    // The one component adds two bytes per pixel, 4 + 2 = 6; three components would make it 10.
    EXPECT_EQ(jpeg_decode_memory(find_jpeg_frame(progressive.data(), progressive.size())), 6u * 12'000'000);
}

}  // namespace
}  // namespace diridodur
