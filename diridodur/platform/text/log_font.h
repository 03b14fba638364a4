#pragma once
// The description a font is made from, as a font dialog answers it: installed, since
// the headless display takes font dialog answers in it.

#include <cstdint>

namespace diridodur::platform {

// The description a font is made from (field meanings as the classic logical-font
// record: height > 0 cell height, < 0 character (em) height, 0 default; escapement
// in tenths of a degree, counter-clockwise; weight 0 default, 400 normal, 700 bold).
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    char face_name[32] = {};
};

}  // namespace diridodur::platform
