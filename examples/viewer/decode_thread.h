#pragma once
// A picture file decoded on a thread of its own while the viewer goes on taking input.
// Only pure decoding runs there: the file's bytes into a plain buffer of colours,
// reduced or not, with no call that reads or changes the library's state (the library
// is not thread-safe). The result is taken on the viewer's thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include <diridodur/diridodur.h>

namespace viewer {

// A picture decoded outside the picture store.
struct DecodedPicture {
    std::filesystem::path path;
    std::int32_t file_w = 0, file_h = 0;  // its own size, upright
    diridodur::PicturePixels pixels;      // at the size the decoding asked for
};

// Fills `out` from its file, touching nothing else; false when it could not.
using DecodeWork = std::function<bool(DecodedPicture& out)>;

struct DecodeJobState;
// One decoding at a time; empty until started. Dropping it (or starting another)
// leaves a thread still decoding to finish alone and its result to go.
struct DecodeJob {
    std::shared_ptr<DecodeJobState> state;
};

// At most this many threads decode at once, so that a person walking a folder of photos
// while zoomed does not pile up a whole-photo buffer per photo passed.
inline constexpr std::int32_t MAX_DECODING_THREADS = 2;

// Starts `work` on a thread of its own; false (and the job empty) while as many threads
// decode already: the caller asks again later.
bool start_decoding(DecodeJob& job, DecodeWork work);
void drop_decoding(DecodeJob& job);
enum class Decoding { none, running, ready, failed };
Decoding decoding_state(const DecodeJob& job);
// The result, once decoding_state says ready (nullptr before): the caller may move it out.
DecodedPicture* decoded_picture(const DecodeJob& job);
// Waits until the job's thread is done (at once when none runs).
void wait_for_decoding(const DecodeJob& job);
// Waits until every decoding thread ever started is done: no thread outlives the viewer
// (nor a test's run of it).
void wait_for_all_decoding();

}  // namespace viewer
