#include "slideshow.h"

#include "folder.h"

namespace viewer {
namespace {

struct SlideshowState {
    bool running = false;
    std::uint64_t due_ms = 0;
    // The picture decoded ahead, and the one shown when it was: a picture opened
    // another way meanwhile makes it the wrong one.
    DecodeJob ahead;
    std::filesystem::path ahead_of;
    bool tried = false;  // for ahead_of, whether its decoding was started (or there is no next)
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
    drop_decoding(ss.ahead);
    const std::filesystem::path next = neighbour_picture(shown, 1);
    // What the thread needs of the viewer is taken here, on the viewer's thread. A start
    // refused while other threads decode is asked again at the next pass.
    if (!next.empty() &&
        !start_decoding(ss.ahead, [next, box = decode_ahead_size()](DecodedPicture& out) { return decode_fitted(next, box, out); }))
        return;
    ss.ahead_of = shown;
    ss.tried = true;
}

Slide due_slide(const std::filesystem::path& shown, std::uint64_t now_ms) {
    if (!ss.running || now_ms < ss.due_ms || shown.empty()) return {};
    if (ss.tried && ss.ahead_of == shown) {
        // Still decoding (a file larger than the time between slides): the viewer looks
        // again at its next pass, and shows it the moment it is there.
        if (decoding_state(ss.ahead) == Decoding::running) return {};
        if (DecodedPicture* d = decoded_picture(ss.ahead)) return {d->path, d};
    }
    return {neighbour_picture(shown, 1), nullptr};
}

void slide_shown(std::uint64_t now_ms) {
    if (ss.running) ss.due_ms = now_ms + SLIDE_MS;
}

}  // namespace viewer
