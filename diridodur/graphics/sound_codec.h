#pragma once
// The check for the sound codec that music playback needs.

#include <string>

namespace diridodur {

// Looks for "L3codeca.acm" in the system's library folder; when it is missing, asks
// whether to install it and on "yes" starts the installer "Resources/l3codecx.exe"
// under the base directory. Does not wait for the installer.
void check_sound_codec();

}  // namespace diridodur
