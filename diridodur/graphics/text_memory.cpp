/*
 * Keeps up to TEXT_MEMORY_CAPACITY remembered lines in one shared list and runs the word commands
 * on it. Lines sit in slots 1 to count, so the next line goes to count + 1 until the list is full.
 * Commands are matched without regard to case, and an unknown one does nothing.
 */
#include "diridodur/graphics/text_memory.h"

#include <array>

#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_memory_internal.h"
#include "diridodur/graphics/text_rules.h"

namespace diridodur {
namespace {

struct TextMemory {
    std::array<std::string, TEXT_MEMORY_CAPACITY + 1> entries;  // slot 0 unused
    std::int32_t count = 0;
};
TextMemory tm;

}  // namespace

void text_memory(const std::string& command, const std::string& line) {
    const std::string word = upper_ascii(command);
    if (word == "ADD") {
        // While full, every further line replaces the newest one.
        tm.count = std::min(tm.count + 1, TEXT_MEMORY_CAPACITY);
        tm.entries[tm.count] = line;
    } else if (word == "FREE") {
        write_line("Free text memory is : " + int_to_text(TEXT_MEMORY_CAPACITY - tm.count));
    } else if (word == "VIEW") {
        for (std::int32_t i = 1; i <= tm.count; ++i) write_centered(tm.entries[i]);
    } else if (word == "CLEAR") {
        for (std::int32_t i = 1; i <= tm.count; ++i) tm.entries[i].clear();
        tm.count = 0;
    }
}

void reset_text_memory() { tm = TextMemory{}; }

std::int32_t text_memory_count() { return tm.count; }

// The reference is to the slot itself, so a later ADD, CLEAR or reset can change the text behind
// it.
const std::string& text_memory_entry(std::int32_t k) {
    static const std::string empty;
    return (k >= 1 && k <= tm.count) ? tm.entries[k] : empty;
}

}  // namespace diridodur
