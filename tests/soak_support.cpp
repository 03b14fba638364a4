/*
 * Supplies the soaks' two process-level readings: resident memory, scanned word by word from
 * Linux's status file, and a seed mixed from clock ticks and the process id.
 */
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "diridodur/platform/system/process.h"
#include "tests/soak.h"

namespace soak {

std::uint64_t resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

std::uint64_t random_seed() {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The id goes into the upper half, so processes started on the same tick still get different
    // seeds.
    return now ^ (std::uint64_t{diridodur::platform::current_process_id()} << 32);
}

}  // namespace soak
