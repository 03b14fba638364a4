/*
 * Turns a pointer word into the path of its cursor file by scanning a fixed table. The path is
 * only put together; whether the file exists is not checked.
 */
#include "diridodur/objects/pointer_words.h"

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules

namespace diridodur {
namespace {

struct PointerWord {
    const char* word;
    const char* file;
};

// Fourteen words, thirteen files: ARROW and NORMAL share one.
constexpr PointerWord POINTER_WORDS[] = {
    {"ARROW", "Arrow.cur"},     {"NORMAL", "Arrow.cur"}, {"WAIT", "Wait.cur"},     {"FORWARD", "Forward.cur"},
    {"RIGHT", "Right.cur"},     {"LEFT", "Left.cur"},    {"DOWN", "Down.cur"},     {"UP", "Up.cur"},
    {"SELECT", "Select.cur"},   {"TYPE", "Type.cur"},    {"MAGNIFY", "Magnify.cur"}, {"USE", "Use.cur"},
    {"PICK", "Pick.cur"},       {"RING", "Ring.cur"},
};

}  // namespace

// The first match ends the scan, so a word entered twice would give the file of its upper row.
std::string pointer_file(const std::string& word) {
    for (const PointerWord& p : POINTER_WORDS)
        if (same_word(word, p.word)) return resource_directory() + "Pointers" + PATH_SEPARATOR + p.file;
    return std::string();
}

}  // namespace diridodur
