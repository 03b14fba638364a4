#include "decode_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace viewer {

struct DecodeJobState {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false, ok = false;
    DecodedPicture picture;
};

namespace {

// The threads still decoding, so that the viewer can end after them.
struct DecodeThreads {
    std::mutex lock;
    std::condition_variable none_left;
    std::int32_t running = 0;
};
DecodeThreads threads;

void run(const std::shared_ptr<DecodeJobState>& job, const DecodeWork& work) {
    DecodedPicture picture;
    const bool ok = work(picture);
    {
        // Done and no longer counted at one moment: whoever waited for either finds both.
        const std::lock_guard<std::mutex> count(threads.lock);
        const std::lock_guard<std::mutex> hold(job->lock);
        job->picture = std::move(picture);
        job->ok = ok;
        job->done = true;
        --threads.running;
    }
    job->finished.notify_all();
    threads.none_left.notify_all();
}

}  // namespace

bool start_decoding(DecodeJob& job, DecodeWork work) {
    job.state.reset();
    {
        const std::lock_guard<std::mutex> hold(threads.lock);
        if (threads.running >= MAX_DECODING_THREADS) return false;
        ++threads.running;
    }
    job.state = std::make_shared<DecodeJobState>();
    // Detached: the job's state is shared with the thread, so a job dropped while it
    // decodes costs the viewer no wait; wait_for_all_decoding gathers them at the end.
    std::thread(run, job.state, std::move(work)).detach();
    return true;
}

void drop_decoding(DecodeJob& job) { job.state.reset(); }

Decoding decoding_state(const DecodeJob& job) {
    if (!job.state) return Decoding::none;
    const std::lock_guard<std::mutex> hold(job.state->lock);
    if (!job.state->done) return Decoding::running;
    return job.state->ok ? Decoding::ready : Decoding::failed;
}

DecodedPicture* decoded_picture(const DecodeJob& job) {
    return decoding_state(job) == Decoding::ready ? &job.state->picture : nullptr;
}

void wait_for_decoding(const DecodeJob& job) {
    if (!job.state) return;
    std::unique_lock<std::mutex> hold(job.state->lock);
    job.state->finished.wait(hold, [&] { return job.state->done; });
}

void wait_for_all_decoding() {
    std::unique_lock<std::mutex> hold(threads.lock);
    threads.none_left.wait(hold, [] { return threads.running == 0; });
}

}  // namespace viewer
