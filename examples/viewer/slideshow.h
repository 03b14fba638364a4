#pragma once
// The slideshow: the pictures of the shown one's folder, one every SLIDE_MS, in the
// order Page Down walks; the next one is decoded on a thread of its own while the current
// one shows, so that the change is immediate and input is never held up meanwhile.

#include <cstdint>
#include <filesystem>

#include "view.h"

namespace viewer {

inline constexpr std::uint32_t SLIDE_MS = 3000;

void start_slideshow(std::uint64_t now_ms);
void stop_slideshow();
bool slideshow_running();

// While it runs: starts decoding the picture after `shown` ahead, once for each picture
// shown.
void decode_next_slide(const std::filesystem::path& shown);
// The next picture once its time has come (empty path before, while the one decoded
// ahead is still being decoded, or when the folder has no other); `decoded` when it was
// decoded ahead, to be shown with open_decoded.
struct Slide {
    std::filesystem::path path;
    DecodedPicture* decoded = nullptr;
};
Slide due_slide(const std::filesystem::path& shown, std::uint64_t now_ms);
// A picture is on show from now: the next one is due SLIDE_MS later.
void slide_shown(std::uint64_t now_ms);

}  // namespace viewer
