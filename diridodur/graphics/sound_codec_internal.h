#pragma once
// Inside the library, beside sound_codec.h: the check with the library folder given,
// for tests. Not installed: programs see only the public header.

#include "diridodur/graphics/sound_codec.h"

namespace diridodur {

// The same check with the library folder given.
void check_sound_codec_in(const std::string& system_directory);

}  // namespace diridodur
