/*
 * Judges whether the machine is slow and whether it was started in a rescue mode. Gathering the
 * facts is kept apart from judging them, so the two _from functions depend only on their
 * arguments.
 */
#include "diridodur/platform/system/machine_facts.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace diridodur::platform {
namespace {

// Kernel command-line words that start systemd (and sysvinit before it) in rescue or
// emergency mode.
constexpr std::string_view FAIL_SAFE_WORDS[] = {
    "single", "s", "S", "1", "-s", "rescue", "emergency", "-b", "rd.rescue", "rd.emergency",
    "systemd.unit=rescue.target", "systemd.unit=emergency.target",
    "rd.systemd.unit=rescue.target", "rd.systemd.unit=emergency.target",
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\0'; }

}  // namespace

std::int32_t slow_machine_from(long cores, std::uint64_t memory) {
    // A core count of -1, sysconf's answer when it cannot tell, also counts as slow.
    return cores <= 1 || memory < SLOW_MACHINE_MEMORY ? 1 : 0;
}

std::int32_t clean_boot_from(std::string_view line) {
    std::size_t i = 0;
    // Compares whole words only: "ro single\n" gives "ro", then "single", which returns 1.
    // Trailing blanks leave an empty word at the end, which matches nothing.
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t end = i;
        while (end < line.size() && !blank(line[end])) ++end;
        const std::string_view word = line.substr(i, end - i);
        for (std::string_view w : FAIL_SAFE_WORDS)
            if (!word.empty() && word == w) return 1;
        i = end;
    }
    return 0;
}

std::int32_t slow_machine() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
    // Memory the system does not report does not make the machine slow.
    const std::uint64_t memory = pages > 0 && page_size > 0
                                     ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size)
                                     : SLOW_MACHINE_MEMORY;
    return slow_machine_from(cores, memory);
}

std::int32_t clean_boot() {
    std::ifstream f("/proc/cmdline");
    const std::string line((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // If the file cannot be read the line is empty, which counts as a normal start.
    return clean_boot_from(line);
}

}  // namespace diridodur::platform
