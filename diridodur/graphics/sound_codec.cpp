#include "diridodur/graphics/sound_codec.h"

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/programs.h"
#include "diridodur/platform/system/files.h"
#include "diridodur/graphics/sound_codec_internal.h"
#include "diridodur/platform/system/system.h"
#include "diridodur/platform/system/system_directory.h"

namespace diridodur {

void check_sound_codec() { check_sound_codec_in(platform::system_directory()); }

void check_sound_codec_in(const std::string& system_directory) {
    const std::string codec = system_directory + PATH_SEPARATOR + "L3codeca.acm";
    // Any reason the file cannot be read counts as a missing codec.
    platform::FileReader file;
    if (platform::open_file(codec, file)) return;
    const int answer = platform::message_box(
        0, "Whould you like to install the Advanced Fraunhofer codec to be able to hear music",
        "Your computer doesn`t have a required sound codec", platform::MB_YESNO | platform::MB_ICONQUESTION);
    if (answer != platform::IDYES) return;
    // One argument, never through the command-line splitter: the base directory may
    // hold blanks and double quotes.
    run_program_arguments({resource_directory() + "l3codecx.exe"}, "normal");
}

}  // namespace diridodur
