#pragma once
// The text/uri-list of a drop (RFC 2483) as the local files it names: one URI a line,
// lines starting with "#" are comments; file:// URIs of this machine (no host,
// "localhost" or its own name) percent-decoded; anything else, which names no file here,
// left out.

#include <string>
#include <vector>

namespace diridodur::platform::wayland {

// `hostname`: this machine's name, whose URIs are local too.
std::vector<std::string> local_files_of_uri_list(const std::string& list, const std::string& hostname);

}  // namespace diridodur::platform::wayland
