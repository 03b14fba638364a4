/*
 * Keeps dropped paths in a fixed ring held in one file-wide record: recording a drop appends its
 * files, and the reader takes them from the front.
 */
#include "diridodur/graphics/dropped_files.h"

#include <array>

#include "diridodur/graphics/dropped_files_internal.h"

namespace diridodur {
namespace {

struct DroppedFiles {
    std::array<std::filesystem::path, DROPPED_FILE_QUEUE> queued{};  // a ring: `waiting` files from `first` on
    std::int32_t first = 0, waiting = 0;
};
DroppedFiles df;

void queue_file(std::filesystem::path path) {
    // When full, the front moves on to free a slot: with `first` 0 and 32 waiting, `first` becomes
    // 1 and the new path goes to (1 + 31) % 32 = 0.
    if (df.waiting == DROPPED_FILE_QUEUE) {
        df.first = (df.first + 1) % DROPPED_FILE_QUEUE;
        --df.waiting;
    }
    df.queued[static_cast<std::size_t>((df.first + df.waiting) % DROPPED_FILE_QUEUE)] = std::move(path);
    ++df.waiting;
}

}  // namespace

void record_dropped_files(platform::Hdrop drop) {
    const int n = platform::drop_file_count(drop);
    for (int i = 0; i < n; ++i) queue_file(platform::drop_file(drop, i));
}

std::filesystem::path next_dropped_file() {
    if (df.waiting == 0) return {};
    std::filesystem::path path = std::move(df.queued[static_cast<std::size_t>(df.first)]);
    // A moved-from path has an unspecified value, so the slot is emptied explicitly.
    df.queued[static_cast<std::size_t>(df.first)].clear();
    df.first = (df.first + 1) % DROPPED_FILE_QUEUE;
    --df.waiting;
    return path;
}

void reset_dropped_files() { df = DroppedFiles{}; }

}  // namespace diridodur
