// The long soak: diridodur_soak [CALLS [SEED [api|hueprobe|both]]]. Runs the random
// public-interface soak for CALLS calls and the hueprobe soak for CALLS / 10 actions
// (each acts through a whole program run), printing the seed first and the resident
// memory every 100,000 calls (10,000 actions). Build it with DIRIDODUR_SANITIZE=ON.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "diridodur/objects/library_reset.h"
#include "diridodur/platform/display/headless/headless.h"
#include "tests/soak.h"

int main(int argc, char** argv) {
    // A missing argument selects the default of a million calls; an argument that strtoull cannot
    // read as a number becomes 0 instead, so the soaks are then asked for no calls.
    const std::uint64_t calls = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : soak::random_seed();
    const std::string which = argc > 3 ? argv[3] : "both";
    // The repeat command spells out all three arguments, even those left to their defaults,
    // because a random seed alone would not restore the count and the choice of soaks.
    std::printf("soak: seed %llu (repeat with: diridodur_soak %llu %llu %s)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(calls), static_cast<unsigned long long>(seed), which.c_str());
    // Flushed at once: a sanitizer that aborts the process would lose buffered output, and the
    // seed with it.
    std::fflush(stdout);
    try {
        diridodur::reset_library();
        diridodur::platform::headless::install();
        if (which == "api" || which == "both") {
            std::printf("soak: api start, resident %llu KiB\n", static_cast<unsigned long long>(soak::resident_kib()));
            std::fflush(stdout);
            // Progress takes the interval first, then the callback. Resident memory is read anew
            // at each report, so a leak shows as a figure that climbs from line to line.
            soak::run_api_soak(seed, calls, {100'000, [](std::uint64_t done) {
                                                 std::printf("soak: api %llu calls, resident %llu KiB\n",
                                                             static_cast<unsigned long long>(done),
                                                             static_cast<unsigned long long>(soak::resident_kib()));
                                                 std::fflush(stdout);
                                             }});
        }
        if (which == "hueprobe" || which == "both") {
            std::printf("soak: hueprobe start, resident %llu KiB\n", static_cast<unsigned long long>(soak::resident_kib()));
            std::fflush(stdout);
            // Integer division: the default 1,000,000 calls become 100,000 actions, and a count
            // below 10 becomes 0.
            soak::run_hueprobe_soak(seed, calls / 10, {10'000, [](std::uint64_t done) {
                                                           std::printf("soak: hueprobe %llu actions, resident %llu KiB\n",
                                                                       static_cast<unsigned long long>(done),
                                                                       static_cast<unsigned long long>(soak::resident_kib()));
                                                           std::fflush(stdout);
                                                       }});
        }
    } catch (const std::exception& e) {
        // The soaks report a broken rule by throwing, which lands here and ends the program with
        // exit code 1. The seed is printed again so that the end of a long log is enough to repeat
        // the run.
        std::printf("soak: FAILED with seed %llu: %s\n", static_cast<unsigned long long>(seed), e.what());
        return 1;
    }
    std::printf("soak: clean, seed %llu\n", static_cast<unsigned long long>(seed));
    return 0;
}
