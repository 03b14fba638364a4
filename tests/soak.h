#pragma once
// Random soaks: long runs of random calls with extreme arguments against the public
// interface and of random user actions against hueprobe. Each throws
// std::runtime_error (naming the seed and the call) when a result breaks a rule; the
// sanitizers catch the rest. Both need the headless backend installed.

#include <cstdint>
#include <functional>

namespace soak {

// Called every `every` calls with the calls done so far.
struct Progress {
    std::uint64_t every = 0;
    std::function<void(std::uint64_t calls)> report;
};

// Random public calls interleaved with scripted input and event passes; returns the
// calls made.
std::uint64_t run_api_soak(std::uint64_t seed, std::uint64_t calls, const Progress& progress = {});

// Random moves, clicks, typing and picks through hueprobe runs, Exit allowed or not; the
// read-outs are checked after every run. Returns the actions scripted.
std::uint64_t run_hueprobe_soak(std::uint64_t seed, std::uint64_t actions, const Progress& progress = {});

// The process's resident memory in KiB (VmRSS), 0 where unknown.
std::uint64_t resident_kib();

// A seed from the clock and the process id, for the random runs.
std::uint64_t random_seed();

}  // namespace soak
