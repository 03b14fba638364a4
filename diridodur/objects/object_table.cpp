/*
 * Stores the GUI objects in fixed, numbered slots and keeps a map of which slot lies in which
 * layer of each screen column. Creating an object takes the next slot, works out its rectangle
 * from its kind, centres it if asked, and then enters it in the map. Hit testing reads that map
 * through layer_entry and object_at, then checks the rows itself. The map is built from X1 and X2,
 * so a change to either has to take the slot out first and enter it again afterwards. Deleting
 * empties a slot but does not free its number.
 */
#include "diridodur/objects/object_table.h"

#include <algorithm>
#include <array>

#include "diridodur/graphics/base_directory.h"
#include "diridodur/graphics/base_directory_internal.h"  // reset_objects records the base directory
#include "diridodur/graphics/drawing.h"
#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/separator_split_internal.h"  // the split descriptors and parameters share
#include "diridodur/graphics/text.h"
#include "diridodur/graphics/text_rules.h"  // the library's word and number rules
#include "diridodur/objects/event_state_internal.h"  // reset_objects clears the event state
#include "diridodur/objects/int32_math_internal.h"  // coordinates wrap as the object code computes them
#include "diridodur/objects/object_table_internal.h"
#include "diridodur/pictures/picture_store.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {
namespace {

// split_parameters reads piece k for parameter k, so the two constants have to change together.
static_assert(PARAMETER_SLOTS == SPLIT_PIECES, "a parameter is one piece of the separator split");

struct ObjectTableState {
    std::array<GuiObject, OBJECT_SLOTS + 1> slots;  // slot 0 unused
    // The highest slot handed out since the last reset. create_object alone raises it, and
    // deleting or copying objects leaves it as it is.
    std::int32_t count = 0;
    // layers[x][L]: the slot entered at column x, layer L (index 0 of each unused).
    std::array<std::array<std::int32_t, MAP_LAYERS + 1>, MAP_COLUMNS + 1> layers{};
    // The highest layer entered in each column since the last reset. It bounds the search in
    // leave_layer_map, so a value that is too high costs time, while one that is too low would
    // leave stale entries behind.
    std::array<std::int32_t, MAP_COLUMNS + 1> column_top{};
    // The highest layer over the whole map, which limits the layers hit testing looks at. Like
    // column_top it falls back only in a reset.
    std::int32_t highest = 0;
    // The result of the latest split_parameters call, shared by everyone who splits; creating an
    // icon overwrites it too.
    std::array<std::string, PARAMETER_SLOTS + 1> parameter_texts;
    std::array<std::int32_t, PARAMETER_SLOTS + 1> parameter_values{};
};
ObjectTableState ot;

// parameter_text returns a reference, so its empty answer needs a string that outlives the call.
const std::string no_text;
// The resting state a caption button or an icon starts in.
const std::string state_up = "1";

// The columns of x1..x2 that the map has; first > last when there are none.
struct ColumnRange {
    std::int32_t first, last;
};
// X1 = -5 and X2 = 3000 give 1..2048. X1 = 2100 and X2 = 2200 give 2100..2048, over which the
// column loops run zero times.
ColumnRange map_columns(std::int32_t x1, std::int32_t x2) { return {std::max(x1, 1), std::min(x2, MAP_COLUMNS)}; }

// An empty column range counts as free, so an object wholly beside the map gets layer 1 and no
// entries.
bool layer_occupied(ColumnRange cols, std::int32_t layer) {
    for (std::int32_t x = cols.first; x <= cols.last; ++x)
        if (ot.layers[x][layer] != 0) return true;
    return false;
}

// The lowest layer free in all the object's columns; objects that find layers 1..99
// taken share layer 100.
void enter_in_layer_map(std::int32_t slot, const GuiObject& o) {
    const ColumnRange cols = map_columns(o.x1, o.x2);
    std::int32_t layer = 0;
    bool occupied = true;
    while (occupied) {
        ++layer;
        occupied = layer_occupied(cols, layer);
        // Layer 100 ends the search whether it is free or not; a further round would index past
        // the map. In that shared layer a later object replaces the earlier slot in the columns
        // they have in common.
        if (layer >= MAP_LAYERS) {
            occupied = false;
            layer = MAP_LAYERS;
        }
    }
    ot.highest = std::max(ot.highest, layer);
    for (std::int32_t x = cols.first; x <= cols.last; ++x) {
        ot.layers[x][layer] = slot;
        ot.column_top[x] = std::max(ot.column_top[x], layer);
    }
}

// Takes the slot out of the columns of its rectangle; the columns' highest used layers
// stay as they were.
void leave_layer_map(std::int32_t slot, const GuiObject& o) {
    // The columns come from the current X1 and X2, so this has to run before a caller changes
    // them.
    const ColumnRange cols = map_columns(o.x1, o.x2);
    for (std::int32_t x = cols.first; x <= cols.last; ++x)
        for (std::int32_t layer = 1; layer <= ot.column_top[x]; ++layer)
            if (ot.layers[x][layer] == slot) ot.layers[x][layer] = 0;
}

// An icon reacts where it is drawn: over its picture and the caption band below it.
// The painter centres the picture over the band, which starts at X1; a picture wider
// than the band reaches left of X1, and that part is left out.
void icon_extent(GuiObject& o) {
    const std::int32_t sx = picture_info(o.extra1, "SIZEX"), sy = picture_info(o.extra1, "SIZEY");
    const std::int32_t band = text_width(" " + o.caption + " ");
    // With X1 = 100, a band of 40 and a picture 32 wide, the picture ends at 100 + 4 + 32 = 136
    // and the band's 140 wins. A picture 64 wide is shifted by -12 and ends at 152, which then
    // becomes X2.
    const std::int32_t picture_right = add32(add32(o.x1, div32(sub32(band, sx), 2)), sx);
    o.x2 = std::max(add32(o.x1, band), picture_right);
    o.y2 = add32(add32(add32(o.y1, sy), 5), text_height("A"));
}

// X2 and Y2 (and the texts some kinds rearrange) as the kind decides.
void apply_extent(GuiObject& o) {
    // Kinds without a case of their own for a side keep the caller's value: a text box and a
    // progress bar keep X2, while windows, layers and data objects keep the whole rectangle.
    switch (o.kind) {
        case KIND_PROGRESSBAR:
            o.y2 = add32(o.y1, text_height(o.value));
            break;
        case KIND_ICON:
            // An icon's value arrives as caption and picture name. Both have to be read out before
            // the value is replaced by the state.
            split_parameters(o.value);
            o.caption = parameter_text(1);
            o.extra1 = parameter_text(2);
            o.value = state_up;
            icon_extent(o);
            break;
        case KIND_WINDOW:
            // copy_object_memory can write to slots past the count, so this field need not be 0
            // yet.
            o.extra2 = 0;
            break;
        case KIND_LABEL:
        case KIND_COMMENT:
            o.x2 = add32(o.x1, text_width(o.value));
            o.y2 = add32(o.y1, text_height(o.value));
            break;
        case KIND_TEXTBOX:
            o.y2 = add32(add32(o.y1, 8), text_height("A"));
            break;
        case KIND_CHECKBOXL:
            o.x2 = add32(o.x1, picture_info("chkl1", "SIZEX"));
            o.y2 = add32(o.y1, picture_info("chkl1", "SIZEY"));
            break;
        case KIND_CHECKBOX:
            o.x2 = add32(o.x1, picture_info("chks1", "SIZEX"));
            o.y2 = add32(o.y1, picture_info("chks1", "SIZEY"));
            break;
        case KIND_BUTTON:
            o.x2 = add32(o.x1, picture_info("btns1", "SIZEX"));
            o.y2 = add32(o.y1, picture_info("btns1", "SIZEY"));
            break;
        case KIND_BUTTONC: {
            // A text 40 wide gives 60, raised to the minimum of 74; a text 90 wide gives 110. The
            // caption moves to extra1 before value takes the state.
            const std::int32_t w = add32(text_width(o.value), 20);
            o.x2 = add32(o.x1, w > 74 ? w : 74);
            o.y2 = add32(o.y1, 23);
            o.extra1 = o.value;
            o.value = state_up;
            break;
        }
        case KIND_BUTTONL:
            o.x2 = add32(o.x1, picture_info("btnl1", "SIZEX"));
            o.y2 = add32(o.y1, picture_info("btnl1", "SIZEY"));
            break;
        case KIND_DATA:
        case KIND_LAYER:
            break;
    }
}

// A deleted slot still counts as valid, so object_at returns its emptied object rather than
// nullptr.
bool valid_slot(std::int32_t slot) { return slot >= 1 && slot <= ot.count; }

}  // namespace

// Pictures are dropped only when clear is exactly 1. The split parameters stay; reset_object_table
// clears those.
void reset_objects(std::int32_t clear) {
    set_base_directory(platform::current_directory());
    for (GuiObject& o : ot.slots) o = GuiObject{};
    for (auto& column : ot.layers) column.fill(0);
    ot.column_top.fill(0);
    ot.count = 0;
    ot.highest = 0;
    clear_event_state();
    if (clear == 1) clear_pictures();
    reset_mouse_events();
}

void create_object(const std::string& name, const std::string& type, const std::string& value,
                   const std::string& owning_window, const std::string& sound, const std::string& cursor, std::int32_t x1,
                   std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Deleted slots are not reused, so 250 creations after a reset are the limit however many
    // objects were deleted. A refused call changes nothing in the table.
    if (ot.count >= OBJECT_SLOTS) {
        write_centered("Error Calling create_object , out of object array bounds");
        return;
    }
    const std::int32_t slot = ++ot.count;
    GuiObject& o = ot.slots[slot];
    o.name = name;
    o.type = type;
    o.value = value;
    o.sound = sound;
    o.cursor = cursor;
    o.owning_window = owning_window;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    // The kind is fixed here. Setting the TYPE property later changes the text that hit testing
    // compares, but not the kind.
    o.kind = object_kind_of(type);
    // This has to be tested before apply_extent, which replaces X2 for many kinds.
    const bool centre = x1 == -1 && x2 == -1;
    apply_extent(o);
    if (centre) {
        // An icon is centred by its picture's width, as its written extent has it; it
        // then reacts over its picture and caption band from there.
        const bool icon = o.kind == KIND_ICON;
        // On a screen 800 wide, a caption button of width 74 runs from -1 to 73 before this step
        // and from 363 to 437 after it. Y1 stays as given.
        const std::int32_t w = icon ? picture_info(o.extra1, "SIZEX") : sub32(o.x2, o.x1);
        o.x1 = div32(sub32(screen_width(), w), 2);
        o.x2 = add32(o.x1, w);
        if (icon) icon_extent(o);
    }
    // Entering comes last because the map needs the final columns.
    enter_in_layer_map(slot, o);
}

// Touches nothing outside this table, unlike reset_objects, which also resets the event state and
// the base directory.
void reset_object_table() {
    // In place: the layer map is too large for a temporary on the stack.
    for (GuiObject& o : ot.slots) o = GuiObject{};
    for (auto& column : ot.layers) column.fill(0);
    ot.column_top.fill(0);
    ot.count = 0;
    ot.highest = 0;
    for (std::string& t : ot.parameter_texts) t.clear();
    ot.parameter_values.fill(0);
}

std::int32_t object_count() { return ot.count; }

const GuiObject* object_at(std::int32_t slot) { return valid_slot(slot) ? &ot.slots[slot] : nullptr; }

std::int32_t first_object_named(const std::string& name) {
    for (std::int32_t i = 1; i <= ot.count; ++i)
        if (same_word(ot.slots[i].name, name)) return i;
    return 0;
}

// The name-keyed readers and setters use this search, so among objects of the same name the newest
// is read and changed. With the name in slots 2 and 5 this gives 5, and first_object_named gives
// 2.
std::int32_t last_object_named(const std::string& name) {
    for (std::int32_t i = ot.count; i >= 1; --i)
        if (same_word(ot.slots[i].name, name)) return i;
    return 0;
}

void set_slot_value(std::int32_t slot, const std::string& value) {
    if (valid_slot(slot)) ot.slots[slot].value = value;
}

void set_slot_extra2(std::int32_t slot, std::int32_t extra2) {
    if (valid_slot(slot)) ot.slots[slot].extra2 = extra2;
}

// Both edges belong to the object: X1 = 10 and X2 = 20 cover 11 columns, although object_geometry
// reports a width of 10.
bool object_contains(const GuiObject& o, std::int32_t x, std::int32_t y) {
    return o.x1 <= x && x <= o.x2 && o.y1 <= y && y <= o.y2;
}

std::string object_value(const std::string& name) {
    const std::int32_t slot = last_object_named(name);
    return slot ? ot.slots[slot].value : std::string();
}

void set_object_property(const std::string& name, const std::string& property, const std::string& text,
                         std::int32_t number) {
    // An unknown name or property changes nothing. Each property takes either text or number and
    // ignores the other.
    const std::int32_t slot = last_object_named(name);
    if (!slot) return;
    GuiObject& o = ot.slots[slot];
    const std::string word = upper_ascii(property);
    if (word == "X1" || word == "X2") {
        // The map follows the columns: an object moved sideways reacts where it now is,
        // and no longer where it was.
        leave_layer_map(slot, o);
        (word == "X1" ? o.x1 : o.x2) = number;
        // The object gets the lowest layer free in its new columns, which may differ from its old
        // one and so change which of two overlapping objects is hit first. Y1 and Y2 need no such
        // step, as the map holds no rows.
        enter_in_layer_map(slot, o);
    } else if (word == "Y1") o.y1 = number;
    else if (word == "Y2") o.y2 = number;
    else if (word == "EXTRA2") o.extra2 = number;
    else if (word == "NAME") o.name = text;
    else if (word == "TYPE") o.type = text;
    else if (word == "VALUE") o.value = text;
    else if (word == "SOUND") o.sound = text;
    else if (word == "CURSOR") o.cursor = text;
    else if (word == "EXTRA1") o.extra1 = text;
    else if (word == "OWNINGWINDOW") o.owning_window = text;
}

// The answer -1 stands for an unknown name or word, but a coordinate can also be -1.
std::int32_t object_geometry(const std::string& name, const std::string& what) {
    const std::int32_t slot = last_object_named(name);
    if (!slot) return -1;
    const GuiObject& o = ot.slots[slot];
    const std::string word = upper_ascii(what);
    if (word == "X") return sub32(o.x2, o.x1);
    if (word == "Y") return sub32(o.y2, o.y1);
    if (word == "X1") return o.x1;
    if (word == "Y1") return o.y1;
    if (word == "X2") return o.x2;
    if (word == "Y2") return o.y2;
    return -1;
}

// Removes one object per call, the newest match. Any field other than OWNINGWINDOW searches by
// name.
void delete_object(const std::string& key, const std::string& field) {
    const bool by_window = same_word(field, "OWNINGWINDOW");
    std::int32_t slot = 0;
    for (std::int32_t i = ot.count; i >= 1 && !slot; --i)
        if (same_word(by_window ? ot.slots[i].owning_window : ot.slots[i].name, key)) slot = i;
    if (!slot) return;
    GuiObject& o = ot.slots[slot];
    for (std::string* t : {&o.name, &o.type, &o.value, &o.sound, &o.cursor, &o.extra1, &o.owning_window, &o.caption})
        t->clear();
    // With the coordinates already zeroed the column range would be empty, and the map would keep
    // the deleted slot.
    leave_layer_map(slot, o);
    o.x1 = o.y1 = o.x2 = o.y2 = o.extra2 = 0;
}

void copy_object_memory(std::int32_t first, std::int32_t target, std::int32_t count) {
    // A count of 0 stands for the number of slots in use. With target 11, a count of 239 just
    // fits, as the last slot written is 250.
    if (count == 0) count = ot.count;
    // The copy moves count + 1 slots; both ranges have to stay inside the table.
    if (std::int64_t{target} + count > OBJECT_SLOTS || std::int64_t{first} + count > OBJECT_SLOTS || first <= 0 ||
        target <= 0 || count <= 0) {
        write_centered("Error Calling copy_object_memory , out of object array bounds");
        return;
    }
    // Copying upward means an overlap can repeat objects: first 1, target 2, count 2 puts slot 1
    // into slots 2, 3 and 4. Neither the object count nor the layer map changes.
    for (std::int32_t k = 0; k <= count; ++k) {
        const GuiObject& from = ot.slots[first + k];
        GuiObject& to = ot.slots[target + k];
        if (&from == &to) continue;
        // The target slot keeps its own kind, whatever type text is copied into it.
        const ObjectKind kind = to.kind;
        to = from;
        to.kind = kind;
    }
}

ObjectKind object_kind_of(const std::string& type) {
    // The order has to match ObjectKind, as the position plus one is the kind: BUTTONC at index 9
    // gives 10. A new word also needs the loop bound raised. Unknown words become data objects.
    static constexpr const char* words[] = {"WINDOW",    "LAYER",    "TEXTBOX", "COMMENT", "LABEL",   "PROGRESSBAR",
                                            "CHECKBOXL", "CHECKBOX", "BUTTON",  "BUTTONC", "BUTTONL", "ICON"};
    const std::string word = upper_ascii(type);
    for (std::int32_t k = 0; k < 12; ++k)
        if (word == words[k]) return static_cast<ObjectKind>(k + 1);
    return KIND_DATA;
}

void split_parameters(const std::string& text) {
    SplitPieces pieces;
    split_at_separators(std::string_view(text).substr(0, PARAMETER_TEXT_LIMIT), pieces);
    // Every parameter is rewritten on each call, so callers have to read what they need before the
    // next split.
    for (std::int32_t k = 1; k <= PARAMETER_SLOTS; ++k) {
        ot.parameter_texts[k].assign(pieces[k]);
        ot.parameter_values[k] = text_to_integer(pieces[k]);
    }
}

const std::string& parameter_text(std::int32_t k) {
    return k >= 1 && k <= PARAMETER_SLOTS ? ot.parameter_texts[k] : no_text;
}

std::int32_t parameter_value(std::int32_t k) { return k >= 1 && k <= PARAMETER_SLOTS ? ot.parameter_values[k] : 0; }

// Hit testing may pass any pointer position: column -5 or 5000 gives 0, which object_at turns into
// nullptr.
std::int32_t layer_entry(std::int32_t x, std::int32_t layer) {
    if (x < 1 || x > MAP_COLUMNS || layer < 1 || layer > MAP_LAYERS) return 0;
    return ot.layers[x][layer];
}

std::int32_t column_top_layer(std::int32_t x) { return x < 1 || x > MAP_COLUMNS ? 0 : ot.column_top[x]; }

std::int32_t highest_layer() { return ot.highest; }

// Each occupied layer shows as a stroke 7 pixels high in its column; layer 3 runs from y = 14 to
// 21.
void draw_layer_map() {
    const Color red = palette::RED;
    for (std::int32_t x = 1; x <= MAP_COLUMNS; ++x)
        for (std::int32_t layer = 1; layer <= MAP_LAYERS; ++layer)
            if (ot.layers[x][layer] != 0) draw_line(x, (layer - 1) * 7, x, layer * 7, red);
}

std::string objects_unit_version() { return "0.67"; }

}  // namespace diridodur
