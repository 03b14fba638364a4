#pragma once
// Pointer shapes named by words ("WAIT", "MAGNIFY", ...) and the cursor files in the
// resource folder that draw them.

#include <string>

namespace diridodur {

// The base directory followed by the word's pointer file, e.g.
// "<base>Resources/Pointers/Wait.cur" for "wait"; the empty text for any other word.
std::string pointer_file(const std::string& word);

}  // namespace diridodur
