#include "diridodur/graphics/open_file_dialog.h"

#include <array>
#include <cstdint>
#include <vector>

#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/platform/system/file_dialog.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {
namespace {

constexpr std::size_t FILE_BUFFER_SIZE = 150;
// A Linux path is at most 4096 bytes with its terminator.
constexpr std::size_t CHOSEN_PATH_SIZE = 4096;

struct ErrorWord {
    std::uint32_t code;
    const char* word;
};

constexpr ErrorWord ERROR_WORDS[] = {
    {platform::FNERR_BUFFERTOOSMALL, "BUFFFFFFFER"}, {platform::CDERR_MEMALLOCFAILURE, "MEMALOC"},
    {platform::CDERR_MEMLOCKFAILURE, "MEMLOCK"},     {platform::CDERR_STRUCTSIZE, "STRUCTSIZE"},
    {platform::CDERR_INITIALIZATION, "INIT"},
};

const char* error_word(std::uint32_t code) {
    for (const ErrorWord& e : ERROR_WORDS)
        if (e.code == code) return e.word;
    return "????????";
}

}  // namespace

std::string open_file_dialog() {
    platform::message_box(0, "Function not implemented fully yet !", "Diridodur ", platform::MB_OK);
    std::array<char, FILE_BUFFER_SIZE> file{};  // empty: the first byte is zero
    std::uint32_t error = 0;
    if (platform::open_file_chooser(main_window_handle(), "Open File", file.data(), file.size(), error))
        platform::message_box(0, "Success!", "Diridodur ", platform::MB_OK);
    write_centered(std::string(file.data()));  // the chooser keeps the zero terminator inside the buffer
    write_centered(error_word(error));
    return std::string();
}

std::string choose_open_file(const std::string& title, std::string& error) {
    std::vector<char> file(CHOSEN_PATH_SIZE, '\0');
    std::uint32_t code = 0;
    error.clear();
    if (platform::open_file_chooser(main_window_handle(), title, file.data(), file.size(), code))
        return std::string(file.data());
    // The refused name was told to the user by the chooser; to the program it is no choice.
    if (code != 0 && code != platform::FNERR_INVALIDFILENAME) error = error_word(code);
    return std::string();
}

}  // namespace diridodur
