#pragma once
// The object table: 250 named GUI objects with their properties, the per-column layer
// map used to find the object under the pointer, the parameter splitter, and the
// object unit's reset and version.

#include <cstdint>
#include <string>

namespace diridodur {

inline constexpr std::int32_t OBJECT_SLOTS = 250;
inline constexpr std::int32_t MAP_COLUMNS = 2048;
inline constexpr std::int32_t MAP_LAYERS = 100;
inline constexpr std::int32_t PARAMETER_SLOTS = 15;
// The splitter looks at no more than this many characters of its text.
inline constexpr std::int32_t PARAMETER_TEXT_LIMIT = 100;

enum ObjectKind : std::int32_t {
    KIND_DATA = 0,
    KIND_WINDOW = 1,
    KIND_LAYER = 2,
    KIND_TEXTBOX = 3,
    KIND_COMMENT = 4,
    KIND_LABEL = 5,
    KIND_PROGRESSBAR = 6,
    KIND_CHECKBOXL = 7,
    KIND_CHECKBOX = 8,
    KIND_BUTTON = 9,
    KIND_BUTTONC = 10,
    KIND_BUTTONL = 11,
    KIND_ICON = 12,
};

struct GuiObject {
    std::string name, type, value, sound, cursor, extra1, owning_window, caption;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, extra2 = 0;
    ObjectKind kind = KIND_DATA;
};

// The table's interface.
void reset_objects(std::int32_t clear_pictures);
// Takes slot count + 1. With all 250 slots used the object is refused with the line
// "Error Calling create_object , out of object array bounds". Columns of the object
// outside 1..2048 are not entered in the layer map. An icon's rectangle holds its
// picture and the caption band below it.
void create_object(const std::string& name, const std::string& type, const std::string& value,
                   const std::string& owning_window, const std::string& sound, const std::string& cursor, std::int32_t x1,
                   std::int32_t y1, std::int32_t x2, std::int32_t y2);
std::string object_value(const std::string& name);
// Setting X1 or X2 moves the object's layer-map entries to its new columns, so that it
// takes clicks where it now is.
void set_object_property(const std::string& name, const std::string& property, const std::string& text,
                         std::int32_t number);
std::int32_t object_geometry(const std::string& name, const std::string& what);
void delete_object(const std::string& key, const std::string& field);
// Copies slots first..first + count onto target..target + count, upward; refused with
// the bounds line when either range would pass slot 250 or an argument is not positive.
void copy_object_memory(std::int32_t first, std::int32_t target, std::int32_t count);
ObjectKind object_kind_of(const std::string& type);
// Only the first 100 characters of the text are split; the rest is ignored.
void split_parameters(const std::string& text);
// Reading the table by slot, 1..object_count(), in the order the objects were made:
// how a program walks its objects or reads a field no name-keyed reader gives.
// How many slots are in use.
std::int32_t object_count();
// The object in `slot`, or nullptr when slot is outside 1..object_count().
const GuiObject* object_at(std::int32_t slot);
// Lowest and highest slot whose NAME matches (upper-cased); 0 when none.
std::int32_t first_object_named(const std::string& name);
std::int32_t last_object_named(const std::string& name);
void draw_layer_map();
std::string objects_unit_version();

}  // namespace diridodur
