#pragma once
// The ixo reader: the library's own text picture format in its three versions. "ixo"
// is a list of bracketed statements; "ixo1" a bracketed header and a compact stream of
// c (colour) and p (pixel) commands; "ixo2" adds i, a pixel whose coordinates are sums
// of character codes. Pixels go straight into the picture store's canvas at the load
// position, and the picture is registered whatever happened to the file.

#include <cstdint>
#include <string>

namespace diridodur {

// Reads name + ".ixo" from the current directory into the canvas at the load position
// and registers it as picture `name`, with the last size an ixo file set. Problems are
// shown in message boxes with the caption "Error".
void load_ixo_picture(const std::string& name);

}  // namespace diridodur
