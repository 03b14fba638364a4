#pragma once
// Skins: a folder of 34 ixo pictures under the resource folder that give picture
// buttons, check boxes and window frames their look. The loader lays the pieces out
// side by side in the canvas and turns on transparency with the skin colour key.

#include <cstdint>
#include <string>

namespace diridodur {

// Makes the current directory the base directory and loads the pieces of
// Resources/<skin>/ and Resources/<skin>/Window/ below it. The current directory is
// the same afterwards. A skin without either folder is refused with one message box
// naming the folder, and no piece is loaded.
void load_skin(const std::string& skin);

}  // namespace diridodur
