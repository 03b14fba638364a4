/*
 * Compresses packed RGB pixels to a JPEG in memory and paints a picture to feed that step.
 * encode_test_jpeg fills the buffer and passes it to encode_jpeg, where an encoder failure is
 * recorded as a test expectation that does not stop the test.
 */
#include "tests/jpeg_fixture.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include "diridodur/platform/codecs/wic/wic_jpeg_encoder.h"
#else
#include <turbojpeg.h>
#endif

#include <algorithm>
#include <vector>

namespace test_support {

Bytes encode_jpeg(const std::vector<unsigned char>& rgb, int w, int h, int quality) {
#ifdef _WIN32
    Bytes out = diridodur::platform::win32::wic_encode_jpeg(rgb.data(), w, h, quality);
    EXPECT_FALSE(out.empty());
    return out;
#else
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Pitch 0 means rows without padding. The null buffer makes the library allocate the output,
    // hence tjFree once the bytes are copied.
    EXPECT_EQ(tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, quality, 0), 0);
    Bytes out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
#endif
}

Bytes encode_test_jpeg(int w, int h) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // The max keeps a one-pixel-wide picture from dividing by zero.
            p[0] = static_cast<unsigned char>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<unsigned char>(y * 255 / std::max(1, h - 1));
            p[2] = static_cast<unsigned char>((x / 8 + y / 8) % 2 ? 220 : 30);
        }
    return encode_jpeg(rgb, w, h, 90);
}

}  // namespace test_support
