#pragma once
// The files of a drag as a file manager hands them over: a text/uri-list of file://
// URIs, every byte but the plain ones (letters, digits, "/-._~") percent-encoded, each
// line ended with CR LF. For the test's own drag sources.

#include <cctype>
#include <cstring>
#include <string>

namespace test_drag {

inline std::string file_uri_list(char** paths, int count) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += "file://";
        for (const char* p = paths[i]; *p; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (std::isalnum(c) || std::strchr("/-._~", c)) {
                list += static_cast<char>(c);
            } else {
                list += '%';
                list += HEX[c >> 4];
                list += HEX[c & 15];
            }
        }
        list += "\r\n";
    }
    return list;
}

}  // namespace test_drag
