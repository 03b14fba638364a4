#pragma once
// Inside the library, beside picture_store.h: the token tables, the ixo reader's size
// and background, canvas rows, entry bookkeeping for the readers and the effects, and
// the store's reset. Not installed: programs see only
// the public header.

#include "diridodur/pictures/picture_store.h"

namespace diridodur {

// The token tables parse_tokens fills (k = 1..15; other k give "" and 0).
std::string token_text(std::int32_t k);
std::int32_t token_value(std::int32_t k);

// Writes one value of the token table (k = 1..15; other k are ignored), as the
// compact ixo pixel stream collects its numbers there.
void set_token_value(std::int32_t k, std::int32_t value);

// Adds an entry with a descriptor text of the caller's own making (the ixo reader's
// descriptor ends with ")"); lookups read its rectangle from tokens 3 to 6. A full
// table refuses it as register_picture does.
void register_picture_descriptor(const std::string& name, const std::string& descriptor);

// The ixo reader's size and background, kept here because "ALL" and clear_pictures
// use them.
void set_ixo_size(std::int32_t horizontal, std::int32_t vertical);
void set_ixo_background(Color colour);
Color ixo_background();

// Canvas row y (1..1224) as CANVAS_WIDTH contiguous colours, column 1 first, for
// readers that fill whole rows; nullptr for any other y.
Color* canvas_row(std::int32_t y);

// Removes the entry a lookup of `name` would find (the last matching slot): the later
// entries move down one slot each, so every other picture stays findable and the
// freed slot is the next one handed out. False when no entry matches.
bool remove_picture_entry(const std::string& name);

// How many entries the table holds; the newest is in this slot.
std::int32_t picture_count();

// Gives the newest entry another name, its rectangle kept: a reader names a picture
// after its path, whose directories and ". , ( )" a lookup would read as separators.
// False when the table is empty or the newest descriptor does not start with
// "Picture(" and its name.
bool rename_newest_picture(const std::string& name);

// Everything back to program start: no pictures, a black canvas, empty token tables,
// transparency off.
void reset_picture_store();

}  // namespace diridodur
