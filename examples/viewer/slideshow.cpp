#include "slideshow.h"

#include "folder.h"

namespace viewer {
namespace {

struct SlideshowState {
    bool running = false;
    std::uint64_t due_ms = 0;
    // The picture decoded ahead, and the one shown when it was: a picture opened
    // another way meanwhile makes it the wrong one.
    DecodedPicture ahead;
    std::filesystem::path ahead_of;
    bool tried = false;  // for ahead_of, whether it decoded or not
};
SlideshowState ss;

}  // namespace

void start_slideshow(std::uint64_t now_ms) {
    ss = SlideshowState{};
    ss.running = true;
    ss.due_ms = now_ms + SLIDE_MS;
}

void stop_slideshow() { ss = SlideshowState{}; }

bool slideshow_running() { return ss.running; }

void decode_next_slide(const std::filesystem::path& shown) {
    if (!ss.running || shown.empty() || (ss.tried && ss.ahead_of == shown)) return;
    ss.ahead_of = shown;
    ss.tried = true;
    const std::filesystem::path next = neighbour_picture(shown, 1);
    if (next.empty() || !decode_fitted(next, ss.ahead)) ss.ahead = DecodedPicture{};
}

Slide due_slide(const std::filesystem::path& shown, std::uint64_t now_ms) {
    if (!ss.running || now_ms < ss.due_ms || shown.empty()) return {};
    if (ss.tried && ss.ahead_of == shown && !ss.ahead.path.empty()) return {ss.ahead.path, &ss.ahead};
    return {neighbour_picture(shown, 1), nullptr};
}

void slide_shown(std::uint64_t now_ms) {
    if (ss.running) ss.due_ms = now_ms + SLIDE_MS;
}

}  // namespace viewer
